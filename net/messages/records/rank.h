#pragma once

#include <cstdint>
#include <string>

#include "net/DIYObject.h"
#include "net/messages/Anchor.h"

// Wire records of the game.rank package: fields only; behaviour belongs to the features that own them.
namespace kv::net::messages {

class RankingInfo : public DIYObject {
public:
    std::string objectId;
    std::string name;
    std::int32_t level = 0;
    std::int32_t headIndex = 0;
    std::int32_t intValue = 0;
    std::string strValue;
    KV_RECORD(RankingInfo, "game.rank.RankingInfo", KV_FIELD(objectId, "string"), KV_FIELD(name, "string"),
              KV_FIELD(level, "int"), KV_FIELD(headIndex, "int"), KV_FIELD(intValue, "int"),
              KV_FIELD(strValue, "string"))
    KV_ANCHOR(RankingInfo)
};

} // namespace kv::net::messages
