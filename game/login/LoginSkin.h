#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

namespace kv::scene {
class DisplayObject;
class Texture;
} // namespace kv::scene

namespace kv::ui {
class KvButton;
}

namespace kv::game {

// The login windows' pictures, with a plain look when an atlas or a common skin is not there: an image frame
// falls back to a flat quad and a scale-9 skin to a quad of the skin's own colour, so the windows stay readable
// and touchable before the artwork exists.
class LoginSkin {
public:
    LoginSkin() = delete;

    // The frame of `uiRes` as an image of the given size, else a quad of `fallbackColor` (`fallbackAlpha`).
    static std::shared_ptr<scene::DisplayObject> image(std::string_view uiRes, std::string_view frame, double width,
                                                       double height, std::uint32_t fallbackColor,
                                                       double fallbackAlpha = 1);
    // The common scale-9 skin, else a quad of fallbackColor(skin).
    static std::shared_ptr<scene::DisplayObject> panel(std::string_view skin, double width, double height);
    // Gives a panel made by panel() another skin.
    static void reskin(scene::DisplayObject* panel, std::string_view skin);
    static std::uint32_t fallbackColor(std::string_view skin);
    // A plain background for a button that no theme skinned (a theme that knows its style replaces it).
    static void plainButton(ui::KvButton* button, std::uint32_t color);
};

} // namespace kv::game
