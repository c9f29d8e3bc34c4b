#include "kit/Scale3Image.h"

#include <algorithm>

#include "base/Errors.h"
#include "scene/textures/Texture.h"

namespace kv::kit {
namespace {

const std::shared_ptr<Scale3Textures>& required(const std::shared_ptr<Scale3Textures>& textures)
{
    if (!textures)
        throw base::ArgumentError("Scale3Image textures cannot be null.");
    return textures;
}

} // namespace

Scale3Image::Scale3Image(std::shared_ptr<Scale3Textures> textures, double textureScale)
    : SkinImage(required(textures)->texture()->width() * textureScale, 0, textureScale)
    , m_textures(std::move(textures))
{
    setHeight(m_textures->texture()->height() * textureScale);
}

void Scale3Image::setTextures(std::shared_ptr<Scale3Textures> value)
{
    m_textures = std::move(required(value));
    invalidate();
}

void Scale3Image::layoutRegions()
{
    const bool horizontal = m_textures->isHorizontal();
    const double length = horizontal ? layoutWidth() : layoutHeight();
    const double across = horizontal ? layoutHeight() : layoutWidth();
    double first = m_textures->firstRegionSize() * textureScale();
    double third = m_textures->thirdRegionSize() * textureScale();
    const double ends = first + third;
    if (ends > length) {
        const double factor = ends > 0 ? length / ends : 0;
        first *= factor;
        third *= factor;
    }
    const double sizes[3] = {first, std::max(0.0, length - first - third), third};
    const auto& regions = m_textures->textures();
    double start = 0;
    for (int i = 0; i < 3; ++i) {
        if (horizontal)
            addRegion(regions[i], start, 0, sizes[i], across);
        else
            addRegion(regions[i], 0, start, across, sizes[i]);
        start += sizes[i];
    }
}

} // namespace kv::kit
