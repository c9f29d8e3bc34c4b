#pragma once

#include "scene/text/TextField.h"

#include <string>

namespace kv::ui {

// The formatted text field of windows and tips: the scene graph's text field (system-font text that may be
// HTML, or a registered bitmap font found in any case) that renders at once when its text changes and keeps
// the plain text it last laid out.
class KvSTLTextField : public scene::TextField {
public:
    KvSTLTextField(std::int32_t width, std::int32_t height, std::string_view text, bool isHtml = false,
                   std::string_view fontName = "Verdana", double fontSize = 12, std::uint32_t color = 0,
                   bool bold = false);

    // Renders before it returns (a missing bitmap font is logged once and draws nothing).
    void setText(std::string_view value);
    void setFontName(std::string_view value);
    // The text last laid out, without markup.
    const std::string& tempText();
    void dispose() override;

private:
    std::string m_tempText;
    std::string m_tempTextOf; // the text m_tempText was made from
    bool m_disposed = false;
};

} // namespace kv::ui
