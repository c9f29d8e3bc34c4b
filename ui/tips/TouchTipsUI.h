#pragma once

#include "scene_events/geom/Point.h"
#include "scene_events/geom/Rectangle.h"
#include "ui/KvUIBase.h"
#include "ui/WindowName.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace kv::kit {
class Scale9Image;
}

namespace kv::ui {

class KvSTLTextField;

// The press-and-hold bubble: rich text on the common "touchTipsBox" skin, never touchable.
class TouchTipsUI : public KvUIBase {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::touchTipsUI;
    static constexpr std::int32_t textPadding = 25;

    // Whether the one registered with the current window system is shown.
    static bool touchTipIsShow();

    TouchTipsUI();

    // Sets the text and sizes the background to cover it with a margin of textPadding.
    void setHTMLContent(std::string_view html);
    // Opens toward the larger free side of the touch point.
    void setXY(std::int32_t px, std::int32_t py);
    // Where the bubble's origin goes for a touch at (px, py) and text of w x h on the design scene.
    static scene::Point bubbleOrigin(std::int32_t px, std::int32_t py, double w, double h);
    const std::optional<scene::Rectangle>& textBounds() const { return m_textBounds; }

protected:
    void onConstructed() override;

private:
    std::shared_ptr<kit::Scale9Image> m_bg;
    std::shared_ptr<KvSTLTextField> m_contentHTML;
    std::optional<scene::Rectangle> m_textBounds;
};

} // namespace kv::ui
