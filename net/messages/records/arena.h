#pragma once

#include <cstdint>
#include <string>

#include "net/DIYObject.h"
#include "net/messages/Anchor.h"

// Wire records of the game.arena package: fields only; behaviour belongs to the features that own them.
namespace kv::net::messages {

class WarMsg : public DIYObject {
    KV_RECORD(WarMsg, "game.arena.WarMsg", (std::uint32_t, msgType, "ubyte"), (std::int32_t, atTime, "int"),
              (std::string, warId, "string"), (std::int32_t, rankFrom, "int"), (std::int32_t, rankTo, "int"),
              (std::string, attackName, "string"), (std::string, defendName, "string"))
    KV_ANCHOR(WarMsg)
};

} // namespace kv::net::messages
