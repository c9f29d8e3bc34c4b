#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace kv::scene {
class DisplayObject;
class Sprite;
} // namespace kv::scene

namespace kv::ui {

struct LayoutChild;

// What the message boxes and the toast share: the close sound and the background layer rule.
class BoxSupport {
public:
    static constexpr std::string_view COMMON_UI_CLOSE_SOUND_RES = "effectSound/ui/closeUI.mp3";
    // Through the run's UiEnvironment.
    static void playCloseSound();
    // Moves a converted child whose instance name contains "bg_" into `layer`; scale-9 images only when
    // `scale9Only`. Returns whether it moved.
    static bool takeBackground(const LayoutChild& child, const std::shared_ptr<scene::DisplayObject>& object,
                               scene::Sprite& layer, bool scale9Only);
    // Draws a background layer flattened when the scene can compile all of it (quads, images and the kit's
    // skin images); a layer holding anything else stays live, logged, rather than failing at draw.
    static void flattenBackground(scene::Sprite& layer);
    // Runs a caller's callback; a failure is logged under the window's name and goes no further.
    static void guarded(std::string_view owner, const std::function<void()>& call);
};

} // namespace kv::ui
