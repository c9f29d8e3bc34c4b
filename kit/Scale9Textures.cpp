#include "kit/Scale9Textures.h"

#include <algorithm>

#include "base/Errors.h"
#include "scene/textures/Texture.h"

namespace kv::kit {

Scale9Textures::Scale9Textures(std::shared_ptr<scene::Texture> texture, const scene::Rectangle& scale9Grid)
    : m_texture(std::move(texture))
{
    if (!m_texture)
        throw base::ArgumentError("Scale9Textures texture cannot be null.");
    const double width = m_texture->width();
    const double height = m_texture->height();
    const double left = std::clamp(scale9Grid.x, 0.0, width);
    const double top = std::clamp(scale9Grid.y, 0.0, height);
    const double centre = std::clamp(scale9Grid.width, 0.0, width - left);
    const double middle = std::clamp(scale9Grid.height, 0.0, height - top);
    m_scale9Grid.setTo(left, top, centre, middle);
    m_columns = {left, centre, width - left - centre};
    m_rows = {top, middle, height - top - middle};

    double y = 0;
    for (int row = 0; row < 3; ++row) {
        double x = 0;
        for (int column = 0; column < 3; ++column) {
            if (m_columns[column] > 0 && m_rows[row] > 0) {
                scene::Rectangle region;
                region.setTo(x, y, m_columns[column], m_rows[row]);
                m_textures[row * 3 + column] = scene::Texture::fromTexture(m_texture, &region);
            }
            x += m_columns[column];
        }
        y += m_rows[row];
    }
}

} // namespace kv::kit
