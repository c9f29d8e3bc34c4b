/*
 * Defines the horizontal alignment strings and checks a value against them by exact,
 * case-sensitive comparison; constructing the class throws.
 */
#pragma once

#include <string_view>

#include "base/Errors.h"

namespace kv::scene {

class HAlign {
public:
    static constexpr std::string_view LEFT = "left";
    static constexpr std::string_view CENTER = "center";
    static constexpr std::string_view RIGHT = "right";

    HAlign() { throw base::AbstractClassError(); }

    static bool isValid(std::string_view hAlign) { return hAlign == LEFT || hAlign == CENTER || hAlign == RIGHT; }
};

} // namespace kv::scene
