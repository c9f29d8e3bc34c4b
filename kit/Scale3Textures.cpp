/*
 * Checks the two given sizes against the texture, takes the third as the remainder, then cuts a
 * sub-texture for each region that has a size. Everything is computed in the constructor, so the
 * getters only hand out finished results.
 */
#include "kit/Scale3Textures.h"

#include "base/Errors.h"
#include "scene/textures/Texture.h"
#include "scene_events/geom/Rectangle.h"

namespace kv::kit {

Scale3Textures::Scale3Textures(std::shared_ptr<scene::Texture> texture, double firstRegionSize, double secondRegionSize,
                               std::string_view direction)
    : m_texture(std::move(texture))
    , m_firstRegionSize(firstRegionSize)
    , m_secondRegionSize(secondRegionSize)
    , m_direction(direction)
{
    if (!m_texture)
        throw base::ArgumentError("Scale3Textures texture cannot be null.");
    if (direction != DIRECTION_HORIZONTAL && direction != DIRECTION_VERTICAL)
        throw base::ArgumentError("Invalid direction: " + std::string(direction));
    // The negated comparison also rejects NaN, since comparing with NaN is false; the first size
    // below is tested in the same way.
    if (!(secondRegionSize > 0))
        throw base::ArgumentError("secondRegionSize must be greater than 0.");
    if (!(firstRegionSize >= 0))
        throw base::ArgumentError("firstRegionSize must not be negative.");
    const bool horizontal = isHorizontal();
    const double length = horizontal ? m_texture->width() : m_texture->height();
    const double across = horizontal ? m_texture->height() : m_texture->width();
    if (firstRegionSize + secondRegionSize > length)
        throw base::ArgumentError("Combined size of regions must not be greater than texture size.");
    // A 100-point texture with sizes 20 and 50 leaves 30. Sizes 20 and 80 leave 0, which is
    // allowed: the loop below then cuts no third texture.
    m_thirdRegionSize = length - firstRegionSize - secondRegionSize;

    const double sizes[3] = {m_firstRegionSize, m_secondRegionSize, m_thirdRegionSize};
    double start = 0;
    for (int i = 0; i < 3; ++i) {
        if (sizes[i] > 0) {
            scene::Rectangle region;
            if (horizontal)
                region.setTo(start, 0, sizes[i], across);
            else
                region.setTo(0, start, across, sizes[i]);
            m_textures[i] = scene::Texture::fromTexture(m_texture, &region);
        }
        start += sizes[i];
    }
}

} // namespace kv::kit
