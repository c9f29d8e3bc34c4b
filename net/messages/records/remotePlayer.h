#pragma once

#include <cstdint>
#include <string>

#include "net/DIYObject.h"
#include "net/KeyedMap.h"
#include "net/messages/Anchor.h"

// Wire records of the game.remotePlayer package: fields only; behaviour belongs to the features that own them.
namespace kv::net::messages {

class RemotePlayerInfo : public DIYObject {
public:
    bool isRobot = false;
    std::string vServerId;
    std::string regionCode;
    std::string playerId;
    std::string name;
    std::uint32_t sex = 0;
    std::uint32_t level = 0;
    std::string weaponEquipCode;
    std::uint32_t strength = 0;
    std::uint32_t vitality = 0;
    std::uint32_t wisdom = 0;
    std::uint32_t agility = 0;
    std::int32_t arenaRank = 0;
    std::int32_t currHeadIndex = 0;
    std::string headRes;
    std::string soulEquipCode;
    std::int32_t totalScore = 0;
    std::uint32_t openAreaIndex = 0;
    std::uint32_t openLevelMapIndex = 0;
    std::uint32_t openActMapIndex = 0;
    std::uint32_t vipLevel = 0;
    std::string leaderMerId;
    KeyedMap<std::uint32_t> matrix;
    KV_RECORD(RemotePlayerInfo, "game.remotePlayer.RemotePlayerInfo", KV_FIELD(isRobot, "boolean"),
              KV_FIELD(vServerId, "string"), KV_FIELD(regionCode, "string"), KV_FIELD(playerId, "string"),
              KV_FIELD(name, "string"), KV_FIELD(sex, "ubyte"), KV_FIELD(level, "ushort"),
              KV_FIELD(weaponEquipCode, "string"), KV_FIELD(strength, "ushort"), KV_FIELD(vitality, "ushort"),
              KV_FIELD(wisdom, "ushort"), KV_FIELD(agility, "ushort"), KV_FIELD(arenaRank, "int"),
              KV_FIELD(currHeadIndex, "byte"), KV_FIELD(headRes, "string"), KV_FIELD(soulEquipCode, "string"),
              KV_FIELD(totalScore, "int"), KV_FIELD(openAreaIndex, "ubyte"), KV_FIELD(openLevelMapIndex, "ubyte"),
              KV_FIELD(openActMapIndex, "ubyte"), KV_FIELD(vipLevel, "ubyte"), KV_FIELD(leaderMerId, "string"),
              KV_FIELD(matrix, "map(ubyte,ubyte)"))
    KV_ANCHOR(RemotePlayerInfo)
};

} // namespace kv::net::messages
