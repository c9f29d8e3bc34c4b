/*
 * Clamps the grid rectangle into the texture, derives three column widths and three row heights
 * from it, and cuts one sub-texture for each cell that has an area.
 */
#include "kit/Scale9Textures.h"

#include <algorithm>
#include <cmath>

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
    // NaN (a grid read from bad data) counts as 0, like any other value outside the texture is clamped.
    auto fit = [](double value, double limit) { return std::isnan(value) ? 0.0 : std::clamp(value, 0.0, limit); };
    const double left = fit(scale9Grid.x, width);
    const double top = fit(scale9Grid.y, height);
    // The limit is the space right of `left`, so the centre cannot run past the texture: on a
    // 100-point width, a grid x of 80 with width 50 gives columns 80, 20 and 0.
    const double centre = fit(scale9Grid.width, width - left);
    const double middle = fit(scale9Grid.height, height - top);
    m_scale9Grid.setTo(left, top, centre, middle);
    m_columns = {left, centre, width - left - centre};
    m_rows = {top, middle, height - top - middle};

    double y = 0;
    for (int row = 0; row < 3; ++row) {
        double x = 0;
        for (int column = 0; column < 3; ++column) {
            // An empty column or row leaves its three cells null; the positions still advance by
            // the zero size, so the other cells are unaffected.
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
