#pragma once

#include <memory>
#include <string_view>

namespace kv::scene {
class Image;
class Texture;
} // namespace kv::scene

namespace kv::ui {

// The frames of the common atlas every window shares, by name, with the second atlas as a fall-back. Null for
// an empty name or a frame neither atlas has.
class CommonAtlas {
public:
    static constexpr std::string_view UI_RES = "ui/Common/common.atf";
    static constexpr std::string_view UI_RES_2X = "ui/Common/common2.atf";

    CommonAtlas() = delete;

    static std::shared_ptr<scene::Texture> getCommonTexture(std::string_view textureName, bool useMipMap = false,
                                                            double textureScale = 1);
    static std::shared_ptr<scene::Texture> getCommonTexture2X(std::string_view textureName);
    static std::shared_ptr<scene::Image> getCommonImage(std::string_view textureName, bool useMipMap = false,
                                                        double textureScale = 1);
    static std::shared_ptr<scene::Image> getCommonImage2X(std::string_view textureName);
};

} // namespace kv::ui
