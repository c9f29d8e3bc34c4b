/*
 * Names two separate sets of chat numbers as compile-time constants, with no state or logic behind
 * them. The sets overlap in value but not in meaning: 3 is CHANNEL_TEAM as a scope and PRIVATE_MSG
 * as a list key, so a bare number says nothing until it is known which set it comes from.
 */
#pragma once

#include <cstdint>

namespace kv::social {

// The scope numbers chat messages carry.
struct MessageScope {
    static constexpr std::int32_t CHANNEL_PRIVATE = 0;
    static constexpr std::int32_t CHANNEL_NEARBY = 1;
    static constexpr std::int32_t CHANNEL_MAP = 2;
    static constexpr std::int32_t CHANNEL_TEAM = 3;
    static constexpr std::int32_t CHANNEL_FAMILY = 4;
    static constexpr std::int32_t CHANNEL_WORLD = 5;
    static constexpr std::int32_t CHANNEL_SYSTEM = 6;
    static constexpr std::int32_t TV_WORLD = 7;
    static constexpr std::int32_t QQ_PRIVATE = 108;
    static constexpr std::int32_t SCROLL_SYSTEM = 109;
    static constexpr std::int32_t FIXED_SYSTEM = 110;
    static constexpr std::int32_t LOTTERY_SYSTEM = 111;
    static constexpr std::int32_t PRAY_SYSTEM = 112;
    static constexpr std::int32_t ADJUVANT_SYSTEM = 113;
    static constexpr std::int32_t FAMILY_SYSTEM = 114;
};

// The keys of the history lists; they coincide with scopes 3, 4 and 5.
struct ChatType {
    static constexpr std::int32_t PRIVATE_MSG = 3;
    static constexpr std::int32_t GR0UP_MSG = 4;
    static constexpr std::int32_t ALL_MSG = 5;
    // Also the value of CHANNEL_MAP, while CHANNEL_SYSTEM is 6.
    static constexpr std::int32_t SYS_MSG = 2;
};

} // namespace kv::social
