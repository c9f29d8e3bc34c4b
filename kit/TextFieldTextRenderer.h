#pragma once

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/Control.h"
#include "platform/text/TextFilter.h"
#include "platform/text/TextFormat.h"
#include "scene_events/geom/Point.h"

namespace kv::scene {
class TextField;
}

namespace kv::kit {

// A control that shows one text through the scene graph's TextField: system-font text drawn by the platform
// text engine (with native filters such as a glow), or glyph quads when the format's font names a registered
// bitmap font. The buttons use it as their label. Without an explicit size it sizes itself to its text.
class TextFieldTextRenderer : public Control {
public:
    TextFieldTextRenderer();
    ~TextFieldTextRenderer() override;

    const std::string& text() const { return m_text; }
    void setText(std::string_view value);
    const platform::TextFormat& textFormat() const { return m_textFormat; }
    void setTextFormat(const platform::TextFormat& value);
    // Every font reaches the text engine through the font library, embedded or not; the flag is kept for the
    // styles that set it.
    bool embedFonts() const { return m_embedFonts; }
    void setEmbedFonts(bool value) { m_embedFonts = value; }
    const std::vector<platform::TextFilter>& nativeFilters() const { return m_nativeFilters; }
    void setNativeFilters(std::vector<platform::TextFilter> value);
    // A size that overrides the format's (NaN: the format's own).
    double fontSize() const { return m_fontSize; }
    void setFontSize(double value);
    bool isHTML() const { return m_isHTML; }
    void setIsHTML(bool value);

    // The text's size when laid out on one line.
    scene::Point measureText();
    scene::TextField* textField() const { return m_textField.get(); }

protected:
    void initialize() override;
    void draw() override;

private:
    void applyToField();

    std::string m_text;
    platform::TextFormat m_textFormat;
    bool m_embedFonts = false;
    bool m_isHTML = false;
    double m_fontSize = std::numeric_limits<double>::quiet_NaN();
    std::vector<platform::TextFilter> m_nativeFilters;
    std::shared_ptr<scene::TextField> m_textField;
};

} // namespace kv::kit
