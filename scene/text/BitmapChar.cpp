/*
 * Keeps one glyph's metrics and builds the rest on demand: the kerning table at the first stored
 * pair, so a glyph without pairs carries no map, and the batch image at the first request, after
 * which callers share it.
 */
#include "scene/text/BitmapChar.h"

#include "scene/display/Image.h"
#include "scene/textures/Texture.h"

namespace kv::scene {

// Width and height read m_texture, not the moved-from parameter, so it must stay declared before
// them.
BitmapChar::BitmapChar(std::int32_t id, std::shared_ptr<Texture> texture, double xOffset, double yOffset,
                       double xAdvance)
    : m_texture(std::move(texture))
    , m_charID(id)
    , m_xOffset(xOffset)
    , m_yOffset(yOffset)
    , m_xAdvance(xAdvance)
    , m_width(m_texture ? m_texture->width() : 0)
    , m_height(m_texture ? m_texture->height() : 0)
{
}

void BitmapChar::addKerning(std::int32_t charID, double amount)
{
    if (!m_kernings)
        m_kernings = std::make_unique<std::unordered_map<std::int32_t, double>>();
    (*m_kernings)[charID] = amount;
}

double BitmapChar::getKerning(std::int32_t charID) const
{
    if (!m_kernings)
        return 0;
    const auto it = m_kernings->find(charID);
    return it == m_kernings->end() ? 0 : it->second;
}

std::shared_ptr<Image> BitmapChar::createImage() const { return std::make_shared<Image>(m_texture); }

Image& BitmapChar::batchImage() const
{
    if (!m_batchImage)
        m_batchImage = createImage();
    return *m_batchImage;
}

} // namespace kv::scene
