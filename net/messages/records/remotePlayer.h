/*
 * Describes a player to the network layer as one record built from a field table. Each entry joins
 * a C++ type and member name to a wire type string, so the class needs no handwritten members.
 */
#pragma once

#include <cstdint>
#include <string>

#include "net/DIYObject.h"
#include "net/KeyedMap.h"
#include "net/messages/Anchor.h"

// Wire records of the game.remotePlayer package: fields only; behaviour belongs to the features that own them.
namespace kv::net::messages {

class RemotePlayerInfo : public DIYObject {
    // Several members are wider than their wire types. For example, level sits in 32 bits but
    // travels as a ushort, so it tops out at 65535, while vipLevel as a ubyte stops at 255.
    KV_RECORD(RemotePlayerInfo, "game.remotePlayer.RemotePlayerInfo", (bool, isRobot, "boolean"),
              (std::string, vServerId, "string"), (std::string, regionCode, "string"),
              (std::string, playerId, "string"), (std::string, name, "string"), (std::uint32_t, sex, "ubyte"),
              (std::uint32_t, level, "ushort"), (std::string, weaponEquipCode, "string"),
              (std::uint32_t, strength, "ushort"), (std::uint32_t, vitality, "ushort"),
              (std::uint32_t, wisdom, "ushort"), (std::uint32_t, agility, "ushort"), (std::int32_t, arenaRank, "int"),
              (std::int32_t, currHeadIndex, "byte"), (std::string, headRes, "string"),
              (std::string, soulEquipCode, "string"), (std::int32_t, totalScore, "int"),
              (std::uint32_t, openAreaIndex, "ubyte"), (std::uint32_t, openLevelMapIndex, "ubyte"),
              (std::uint32_t, openActMapIndex, "ubyte"), (std::uint32_t, vipLevel, "ubyte"),
              (std::string, leaderMerId, "string"), (KeyedMap<std::uint32_t>, matrix, "map(ubyte,ubyte)"))
    KV_ANCHOR(RemotePlayerInfo)
};

} // namespace kv::net::messages
