/*
 * Holds the scale mode names as string constants and tests strings against them; constructing the
 * class throws, so only its static members are of use.
 */
#pragma once

#include <string_view>

#include "base/Errors.h"

namespace kv::scene {

// The ways RectangleUtil::fit fits one rectangle into another.
class ScaleMode {
public:
    static constexpr std::string_view NONE = "none";
    static constexpr std::string_view NO_BORDER = "noBorder";
    static constexpr std::string_view SHOW_ALL = "showAll";

    ScaleMode() { throw base::AbstractClassError(); }

    static bool isValid(std::string_view scaleMode)
    {
        // Compares exactly, case included: "showAll" passes, "showall" does not.
        return scaleMode == NONE || scaleMode == NO_BORDER || scaleMode == SHOW_ALL;
    }
};

} // namespace kv::scene
