#pragma once

#include <string_view>

#include "base/Errors.h"

namespace kv::scene {

// The ways a text field's size may follow its text.
class TextFieldAutoSize {
public:
    static constexpr std::string_view NONE = "none";
    static constexpr std::string_view HORIZONTAL = "horizontal";
    static constexpr std::string_view VERTICAL = "vertical";
    static constexpr std::string_view BOTH_DIRECTIONS = "bothDirections";

    TextFieldAutoSize() { throw base::AbstractClassError(); }
};

} // namespace kv::scene
