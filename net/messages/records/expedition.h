#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "net/DIYObject.h"
#include "net/KeyedMap.h"
#include "net/messages/Anchor.h"

// Wire records of the game.expedition package: fields only; behaviour belongs to the features that own them.
namespace kv::net::messages {

class TargetPlayerMercInfo : public DIYObject {
public:
    std::uint32_t type = 0;
    std::uint32_t rank = 0;
    std::uint32_t starNum = 0;
    KV_RECORD(TargetPlayerMercInfo, "game.expedition.TargetPlayerMercInfo", KV_FIELD(type, "ushort"),
              KV_FIELD(rank, "ushort"), KV_FIELD(starNum, "ushort"))
    KV_ANCHOR(TargetPlayerMercInfo)
};

class TargetPlayerInfo : public DIYObject {
public:
    std::uint32_t index = 0;
    std::string name;
    std::string leaderId;
    std::uint32_t level = 0;
    std::uint32_t headIndex = 0;
    std::uint32_t score = 0;
    std::string soulCode;
    KeyedMap<std::shared_ptr<TargetPlayerMercInfo>> mercInfo;
    KV_RECORD(TargetPlayerInfo, "game.expedition.TargetPlayerInfo", KV_FIELD(index, "ushort"), KV_FIELD(name, "string"),
              KV_FIELD(leaderId, "string"), KV_FIELD(level, "ushort"), KV_FIELD(headIndex, "ushort"),
              KV_FIELD(score, "ushort"), KV_FIELD(soulCode, "string"),
              KV_FIELD(mercInfo, "map(ushort,game.expedition.TargetPlayerMercInfo)"))
    KV_ANCHOR(TargetPlayerInfo)
};

} // namespace kv::net::messages
