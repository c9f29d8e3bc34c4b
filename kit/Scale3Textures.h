#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace kv::scene {
class Texture;
}

namespace kv::kit {

// A texture cut into three regions along one axis: a fixed first end, a stretched second region and a fixed
// third end (the rest of the texture). Cut once; every Scale3Image of these textures shares the regions.
class Scale3Textures {
public:
    static constexpr std::string_view DIRECTION_HORIZONTAL = "horizontal";
    static constexpr std::string_view DIRECTION_VERTICAL = "vertical";

    // ArgumentError for no texture ("Scale3Textures texture cannot be null."), a second region of 0 or less
    // ("secondRegionSize must be greater than 0."), regions longer than the texture ("Combined size of regions
    // must not be greater than texture size.") and an unknown direction ("Invalid direction: " + direction).
    // A first region of 0 is allowed.
    Scale3Textures(std::shared_ptr<scene::Texture> texture, double firstRegionSize, double secondRegionSize,
                   std::string_view direction = DIRECTION_HORIZONTAL);

    const std::shared_ptr<scene::Texture>& texture() const { return m_texture; }
    double firstRegionSize() const { return m_firstRegionSize; }
    double secondRegionSize() const { return m_secondRegionSize; }
    double thirdRegionSize() const { return m_thirdRegionSize; }
    const std::string& direction() const { return m_direction; }
    bool isHorizontal() const { return m_direction == DIRECTION_HORIZONTAL; }
    // first, second, third; null for a region of size 0.
    const std::array<std::shared_ptr<scene::Texture>, 3>& textures() const { return m_textures; }

private:
    std::shared_ptr<scene::Texture> m_texture;
    double m_firstRegionSize;
    double m_secondRegionSize;
    double m_thirdRegionSize = 0;
    std::string m_direction;
    std::array<std::shared_ptr<scene::Texture>, 3> m_textures;
};

} // namespace kv::kit
