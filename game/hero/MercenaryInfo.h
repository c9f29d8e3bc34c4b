#pragma once

#include <cstdint>
#include <limits>
#include <string_view>

#include "net/messages/records/mercenary.h"

namespace kv::game {

// The client's hero record: the wire record plus three values only the client computes. A record the client
// makes itself has no growth yet (not a number), so every threshold test on it fails until the server's
// values are copied in.
class MercenaryInfo : public net::messages::MercenaryInfo {
public:
    MercenaryInfo() { growth = std::numeric_limits<double>::quiet_NaN(); }
    explicit MercenaryInfo(const net::messages::MercenaryInfo& wire)
        : net::messages::MercenaryInfo(wire)
    {
    }

    // Every wire field; the client-only values stay.
    void copyFrom(const net::messages::MercenaryInfo& other) { net::messages::MercenaryInfo::operator=(other); }

    std::int32_t minDamage = 0;
    std::int32_t maxDamage = 0;
    std::int32_t defense = 0;
};

// Attribute ids of the single-attribute change notification.
struct MercenaryAttrInt {
    static constexpr std::int32_t EXP = 1;
};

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
