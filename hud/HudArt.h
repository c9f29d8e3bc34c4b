#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "scene/display/DisplayObject.h"
#include "scene/display/Image.h"
#include "ui/controls/KvButton.h"
#include "ui/layout/LayoutChild.h"

namespace kv::hud {

// Pictures of the HUD's atlases. A frame the atlas lacks (or an atlas that did not load) draws plain, sized
// like the layout's child, and is logged once per frame, so a panel is always whole and touchable.
class HudArt {
public:
    HudArt() = delete;

    // An image button of the frame named by the child's imageType and the frame with "_down" after it.
    static std::shared_ptr<ui::KvButton> imageButton(std::string_view atlas, const ui::LayoutChild& child,
                                                     double textureScale = 1);
    // The frame as an image, or a plain quad of the fallback size and colour.
    static std::shared_ptr<scene::DisplayObject> image(std::string_view atlas, std::string_view frame, double width,
                                                       double height, std::uint32_t color, double textureScale = 1);
    // The common atlas' red point (a small red quad without it).
    static std::shared_ptr<scene::DisplayObject> redPoint();
};

} // namespace kv::hud
