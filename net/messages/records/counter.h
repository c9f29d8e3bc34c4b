#pragma once

#include <cstdint>
#include <string>

#include "net/DIYObject.h"
#include "net/messages/Anchor.h"

// Wire records of the game.counter package: fields only; behaviour belongs to the features that own them.
namespace kv::net::messages {

class PeriodCounterItemInfo : public DIYObject {
    KV_RECORD(PeriodCounterItemInfo, "game.counter.PeriodCounterItemInfo", (std::string, itemFlag, "string"),
              (std::uint32_t, numOfTiming, "ushort"), (std::uint32_t, numOfDay, "ushort"),
              (std::uint32_t, numOfWeek, "ushort"), (std::uint32_t, numOfMonth, "ushort"))
    KV_ANCHOR(PeriodCounterItemInfo)
};

} // namespace kv::net::messages
