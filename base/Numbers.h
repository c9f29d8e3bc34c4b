#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// Every double-to-integer conversion that data can reach goes through these: in C++ converting NaN, an
// infinity or an out-of-range double to an integer is undefined behaviour.
namespace kv::base {

// Truncates toward zero and wraps modulo 2^32 into [0, 2^32); NaN and infinities give 0.
inline std::uint32_t toUint32(double value)
{
    if (!std::isfinite(value))
        return 0;
    const double truncated = std::trunc(value);
    const double wrapped = std::fmod(truncated, 4294967296.0);
    const double positive = wrapped < 0 ? wrapped + 4294967296.0 : wrapped;
    return static_cast<std::uint32_t>(positive);
}

// Truncates toward zero and wraps modulo 2^32 into the signed range; NaN and infinities give 0.
inline std::int32_t toInt32(double value) { return static_cast<std::int32_t>(toUint32(value)); }

// Truncates toward zero and saturates at the 64-bit range; NaN gives 0. For clocks and durations.
inline std::int64_t toInt64(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 9223372036854775807.0)
        return std::numeric_limits<std::int64_t>::max();
    if (value <= -9223372036854775808.0)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

// Truncates toward zero and saturates at the 32-bit signed range; NaN gives 0. Where a clamp, not a wrap, is
// the sensible reading of an out-of-range number (sizes, counts).
inline std::int32_t toInt32Clamped(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483647.0)
        return std::numeric_limits<std::int32_t>::max();
    if (value <= -2147483648.0)
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

} // namespace kv::base
