#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "scene_events/geom/Rectangle.h"

namespace kv::platform {
class BitmapData;
}
namespace kv::scene {
class Texture;
}

namespace kv::kit {

// The default theme's art, drawn in code at start-up so the kit ships no image: the program's mini pixel font
// sheet in the top-left corner (so labels in that font batch with the skins) and flat rounded skins below it.
class KitSkinAtlas {
public:
    static constexpr std::string_view BUTTON_UP = "button-up";
    static constexpr std::string_view BUTTON_DOWN = "button-down";
    static constexpr std::string_view BUTTON_HOVER = "button-hover";
    static constexpr std::string_view BUTTON_DISABLED = "button-disabled";
    static constexpr std::string_view BUTTON_SELECTED = "button-selected";
    static constexpr std::string_view PROGRESS_BACKGROUND = "progress-background";
    static constexpr std::string_view PROGRESS_FILL = "progress-fill";
    static constexpr std::string_view POP_UP_BACKGROUND = "pop-up-background";
    static constexpr std::string_view FONT_SHEET = "font-sheet";
    // Every skin frame is 24 × 24 (progress frames 24 × 12) with 8-point fixed borders (4 for progress).
    static constexpr double SKIN_BORDER = 8;
    static constexpr double PROGRESS_BORDER = 4;

    // The pixels (the same on every call).
    static std::shared_ptr<platform::BitmapData> draw();
    // Frame rectangles in atlas pixels, by name.
    static const std::map<std::string, scene::Rectangle, std::less<>>& frames();
};

} // namespace kv::kit
