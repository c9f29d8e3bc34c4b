#pragma once

#include "scene/text/TextField.h"

namespace kv::ui {

// A plain text field of a window, made from a designer text child.
class KvTextField : public scene::TextField {
public:
    KvTextField(std::int32_t width, std::int32_t height, std::string_view text = {},
                std::string_view fontName = "Verdana", double fontSize = 12, std::uint32_t color = 0,
                bool bold = false)
        : scene::TextField(width, height, text, fontName, fontSize, color, bold)
    {
    }
};

} // namespace kv::ui
