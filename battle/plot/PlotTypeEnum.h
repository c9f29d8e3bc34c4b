#pragma once

#include <cstdint>

namespace kv::battle {

// The point types of the plot table ("plotType"). 3, 4, 10, 13 and 14 are no types: such points are dropped.
struct PlotTypeEnum {
    static constexpr std::int32_t DIALOG = 0;
    static constexpr std::int32_t SKILL = 1;
    static constexpr std::int32_t BUBBLUE_DIALOG = 2;
    static constexpr std::int32_t UI_EFFECT = 5;
    static constexpr std::int32_t FULL_SCREEN_INFO = 6;
    static constexpr std::int32_t USER_CLICK = 7;
    static constexpr std::int32_t ROLE_EFFECT = 8;
    static constexpr std::int32_t ROLE_ACTION = 9;
    static constexpr std::int32_t ADD_REMOVE_BATTLE_ROLE = 11;
    static constexpr std::int32_t ADD_REMOVE_ACTMAP_ROLE = 12;
    static constexpr std::int32_t ACTMAP_ROLE_MOVE = 15;
    static constexpr std::int32_t REBIRTH_ROLE = 16;
    static constexpr std::int32_t ROLE_DIR = 17;
    static constexpr std::int32_t ACTMAP_VISIBLE = 18;
    static constexpr std::int32_t ROLE_ESCAPE = 19;
};

} // namespace kv::battle
