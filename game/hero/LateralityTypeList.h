#pragma once

#include <cstdint>
#include <string_view>

namespace kv::game {

// The role codes of weapons and heroes and the frame of their mark in the common atlas.
struct LateralityTypeList {
    static constexpr std::int32_t ATTACT = 0;
    static constexpr std::int32_t RECOVERY = 1;
    static constexpr std::int32_t ASSISTANT = 2;

    // "" for a code with no mark.
    static constexpr std::string_view getLateralityStr(std::int32_t type)
    {
        switch (type) {
        case ATTACT:
            return "attack";
        case RECOVERY:
            return "recovery";
        case ASSISTANT:
            return "assistant";
        default:
            return "";
        }
    }
};

} // namespace kv::game
