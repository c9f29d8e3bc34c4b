#pragma once

#include <array>
#include <memory>

#include "scene_events/geom/Rectangle.h"

namespace kv::scene {
class Texture;
}

namespace kv::kit {

// A texture cut into nine regions by a grid rectangle (in the texture's points): the rectangle is the
// stretched centre, the rows and columns around it the fixed borders and corners. The regions are cut once,
// here; every Scale9Image of these textures shares them.
class Scale9Textures {
public:
    // Index of a region in textures(): row-major, top-left first.
    enum Region {
        TOP_LEFT,
        TOP_CENTER,
        TOP_RIGHT,
        MIDDLE_LEFT,
        MIDDLE_CENTER,
        MIDDLE_RIGHT,
        BOTTOM_LEFT,
        BOTTOM_CENTER,
        BOTTOM_RIGHT
    };

    // ArgumentError "Scale9Textures texture cannot be null." for no texture; a grid outside the texture is
    // clamped into it.
    Scale9Textures(std::shared_ptr<scene::Texture> texture, const scene::Rectangle& scale9Grid);

    const std::shared_ptr<scene::Texture>& texture() const { return m_texture; }
    const scene::Rectangle& scale9Grid() const { return m_scale9Grid; }
    // Null for a region of zero width or height.
    const std::array<std::shared_ptr<scene::Texture>, 9>& textures() const { return m_textures; }
    // Column widths and row heights in texture points: left, centre, right and top, middle, bottom.
    const std::array<double, 3>& columns() const { return m_columns; }
    const std::array<double, 3>& rows() const { return m_rows; }

private:
    std::shared_ptr<scene::Texture> m_texture;
    scene::Rectangle m_scale9Grid;
    std::array<double, 3> m_columns{};
    std::array<double, 3> m_rows{};
    std::array<std::shared_ptr<scene::Texture>, 9> m_textures;
};

} // namespace kv::kit
