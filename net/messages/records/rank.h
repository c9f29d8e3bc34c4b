#pragma once

#include <cstdint>
#include <string>

#include "net/DIYObject.h"
#include "net/messages/Anchor.h"

// Wire records of the game.rank package: fields only; behaviour belongs to the features that own them.
namespace kv::net::messages {

class RankingInfo : public DIYObject {
    KV_RECORD(RankingInfo, "game.rank.RankingInfo", (std::string, objectId, "string"), (std::string, name, "string"),
              (std::int32_t, level, "int"), (std::int32_t, headIndex, "int"), (std::int32_t, intValue, "int"),
              (std::string, strValue, "string"))
    KV_ANCHOR(RankingInfo)
};

} // namespace kv::net::messages
