#pragma once

#include <cstdint>
#include <string>

#include "net/DIYObject.h"
#include "net/messages/Anchor.h"

// Wire records of the game.counter package: fields only; behaviour belongs to the features that own them.
namespace kv::net::messages {

class PeriodCounterItemInfo : public DIYObject {
public:
    std::string itemFlag;
    std::uint32_t numOfTiming = 0;
    std::uint32_t numOfDay = 0;
    std::uint32_t numOfWeek = 0;
    std::uint32_t numOfMonth = 0;
    KV_RECORD(PeriodCounterItemInfo, "game.counter.PeriodCounterItemInfo", KV_FIELD(itemFlag, "string"),
              KV_FIELD(numOfTiming, "ushort"), KV_FIELD(numOfDay, "ushort"), KV_FIELD(numOfWeek, "ushort"),
              KV_FIELD(numOfMonth, "ushort"))
    KV_ANCHOR(PeriodCounterItemInfo)
};

} // namespace kv::net::messages
