#pragma once

#include <cstdint>

namespace kv::battle {

// The formation kinds: one formation per game mode that fights.
struct MatrixEem {
    static constexpr std::int32_t ACT_MATRIX = 1;
    static constexpr std::int32_t ANER_MATRIX = 2;
    static constexpr std::int32_t ACTIVTY_MATRIX0 = 3;
    static constexpr std::int32_t ACTIVTY_MATRIX1 = 4;
    static constexpr std::int32_t ACTIVTY_MATRIX2 = 5;
    static constexpr std::int32_t HERO_MATRIX = 6;
    static constexpr std::int32_t EXPEDITION = 10;
};

} // namespace kv::battle
