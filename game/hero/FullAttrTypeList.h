#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace kv::game {

// The page kinds of the attribute comparison pop-up; each is also the name of its header frame.
struct FullAttrTypeList {
    static constexpr std::string_view LVUP = "lv";
    static constexpr std::string_view EYES = "eyes";
    static constexpr std::string_view CHARACTER = "character";
    static constexpr std::string_view ADVANCE = "advance";

    // The base attribute ids the comparison rows show.
    static constexpr std::int32_t HP_MAX_ADD_BASE_VALUE = 170;
    static constexpr std::int32_t PHYSICAL_ATTACK_ADD_BASE_VALUE = 140;
    static constexpr std::int32_t MAGIC_ATTACK_ADD_BASE_VALUE = 143;
    static constexpr std::int32_t PHYSICAL_DEFENSE_ADD_BASE_VALUE = 150;
    static constexpr std::int32_t MAGIC_DEFENSE_ADD_BASE_VALUE = 153;
    static constexpr std::int32_t TREATMENT_ADD_BASE_VALUE = 300;
    // Rows 0..5 of the comparison, top to bottom.
    static constexpr std::array<std::int32_t, 6> ROW_ATTRS = {170, 140, 143, 150, 153, 300};
};

} // namespace kv::game
