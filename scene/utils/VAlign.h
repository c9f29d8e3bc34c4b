/*
 * Holds the vertical alignment names and a case-sensitive test for them; the constructor throws,
 * so the class is used only through its static members.
 */
#pragma once

#include <string_view>

#include "base/Errors.h"

namespace kv::scene {

class VAlign {
public:
    static constexpr std::string_view TOP = "top";
    static constexpr std::string_view CENTER = "center";
    static constexpr std::string_view BOTTOM = "bottom";

    VAlign() { throw base::AbstractClassError(); }

    static bool isValid(std::string_view vAlign) { return vAlign == TOP || vAlign == CENTER || vAlign == BOTTOM; }
};

} // namespace kv::scene
