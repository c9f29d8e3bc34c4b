#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "kit/ScrollContainer.h"
#include "scene_events/geom/Point.h"

namespace kv::platform {
class TextEngine;
}
namespace kv::scene {
class Image;
class Texture;
class Tween;
} // namespace kv::scene

namespace kv::ui {

class KvSTLTextField;

// A block of plain or HTML text wrapped to a fixed width inside a vertically scrolling box, with an optional
// background and a slide that moves the shown text out of the box before the new text appears. Nothing is
// drawn until the first setter or slide; every setter but autoScroll and bgTexture redraws at once.
class KvScorllTxt : public kit::ScrollContainer {
public:
    static constexpr std::string_view TWEEN_UP = "tween_up";
    static constexpr std::string_view TWEEN_DOWN = "tween_down";
    static constexpr std::string_view TWEEN_LEFT = "tween_left";
    static constexpr std::string_view TWEEN_RIGHT = "tween_right";

    KvScorllTxt(std::string_view text = "", double width = 450, double height = 320, bool isHtml = true,
                std::string_view fontName = "Verdana", double fontSize = 26, std::uint32_t color = 0xE8D39E,
                bool bord = false, double textHeight = 50);
    ~KvScorllTxt() override;

    const std::string& text() const { return m_text; }
    void setText(std::string_view value);
    void setFontNane(std::string_view value);
    void setFontSize(double value);
    void setColor(std::uint32_t value);
    void setHAlign(std::string_view value);
    void setVAlign(std::string_view value);
    // Takes effect at the next render.
    void setAutoScroll(bool value) { m_autoScroll = value; }
    // A null texture does nothing; a second one replaces the first in the same image.
    void setBgTexture(const std::shared_ptr<scene::Texture>& texture);
    // Stores the text and slides the shown one out in `actionDir` over `time` seconds; an empty direction or
    // no time renders the new text at once.
    void tweenChangeText(std::string_view text, std::string_view actionDir = TWEEN_RIGHT, double time = 0.5);
    void tween(double time, std::string_view dir);

    // The drawn text (null before the first render), the running slide and the background.
    KvSTLTextField* textField() const { return m_textStlFeild.get(); }
    // The last slide, kept after it ends (it may not be released from inside its own advance).
    const std::shared_ptr<scene::Tween>& slide() const { return m_slide; }
    bool isSliding() const;
    scene::Image* background() const { return m_bg.get(); }
    // The height the text measured at the last render, before the extra height below it.
    double measuredHeight() const { return m_measured; }

private:
    void renderTxt();
    void move(double time, std::string_view dir);
    void onMoveComplete();
    std::optional<scene::Point> getPoint(std::string_view dir) const;

    std::string m_text;
    bool m_isHtml;
    double m_width;
    [[maybe_unused]] double m_height; // the height it was made with
    std::string m_fontName;
    double m_fontSize;
    std::uint32_t m_color;
    bool m_bold;
    double m_textHeight;
    std::string m_hAlign = "left";
    std::string m_vAlign = "center";
    bool m_autoScroll = false;
    double m_measured = 0;
    std::unique_ptr<platform::TextEngine> m_textFiled;
    std::shared_ptr<KvSTLTextField> m_textStlFeild;
    std::shared_ptr<scene::Image> m_bg;
    std::shared_ptr<scene::Tween> m_slide;
};

} // namespace kv::ui
