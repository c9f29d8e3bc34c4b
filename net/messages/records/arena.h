#pragma once

#include <cstdint>
#include <string>

#include "net/DIYObject.h"
#include "net/messages/Anchor.h"

// Wire records of the game.arena package: fields only; behaviour belongs to the features that own them.
namespace kv::net::messages {

class WarMsg : public DIYObject {
public:
    std::uint32_t msgType = 0;
    std::int32_t atTime = 0;
    std::string warId;
    std::int32_t rankFrom = 0;
    std::int32_t rankTo = 0;
    std::string attackName;
    std::string defendName;
    KV_RECORD(WarMsg, "game.arena.WarMsg", KV_FIELD(msgType, "ubyte"), KV_FIELD(atTime, "int"),
              KV_FIELD(warId, "string"), KV_FIELD(rankFrom, "int"), KV_FIELD(rankTo, "int"),
              KV_FIELD(attackName, "string"), KV_FIELD(defendName, "string"))
    KV_ANCHOR(WarMsg)
};

} // namespace kv::net::messages
