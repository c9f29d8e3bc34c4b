#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace kv::world {

// Amounts the wire carries as int (gold, coin, money, experience) change by saturating: a sum past the top
// stays at the top instead of wrapping to a debt, and nothing goes below zero.
inline std::int32_t addCapped(std::int32_t value, std::int64_t change)
{
    const std::int64_t sum = std::int64_t{value} + change;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, 0, std::numeric_limits<std::int32_t>::max()));
}

} // namespace kv::world
