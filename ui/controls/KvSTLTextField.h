#pragma once

#include "scene/text/TextField.h"

namespace kv::ui {

// A text field that may hold HTML.
class KvSTLTextField : public scene::TextField {
public:
    KvSTLTextField(std::int32_t width, std::int32_t height, std::string_view text, bool isHtml,
                   std::string_view fontName, double fontSize, std::uint32_t color, bool bold)
        : scene::TextField(width, height, text, fontName, fontSize, color, bold)
    {
        setIsHtml(isHtml);
    }
};

} // namespace kv::ui
