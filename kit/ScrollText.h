#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "kit/ScrollContainer.h"
#include "scene_events/geom/Point.h"

namespace kv::scene {
class TextField;
}

namespace kv::kit {

// A block of system-font text (scene/text/TextField, wrapped to the box's width) that scrolls vertically
// when it is taller than its box. With isHTML on, the text's markup is read; off, it shows as written.
class ScrollText : public ScrollContainer {
public:
    ScrollText();

    const std::string& text() const { return m_text; }
    void setText(std::string_view value);
    bool isHTML() const { return m_isHTML; }
    void setIsHTML(bool value);
    const std::string& fontName() const { return m_fontName; }
    void setFontName(std::string_view value);
    double fontSize() const { return m_fontSize; }
    void setFontSize(double value);
    std::uint32_t color() const { return m_color; }
    void setColor(std::uint32_t value);
    double padding() const { return m_padding; }
    void setPadding(double value);

    scene::TextField* textField() const { return m_textField.get(); }
    // Where the text's container sits in stage coordinates (x is 0 until the text is laid out), and its
    // scale there.
    scene::Point getTxtContainerPoint() const;
    double getTxtContainerScaleX() const;
    double getTxtContainerScaleY() const;

protected:
    void draw() override;

private:
    std::shared_ptr<scene::TextField> m_textField;
    std::string m_text;
    bool m_isHTML = false;
    std::string m_fontName = "Verdana";
    double m_fontSize = 16;
    std::uint32_t m_color = 0xFFFFFF;
    double m_padding = 0;
    bool m_isLaidOut = false;
};

} // namespace kv::kit
