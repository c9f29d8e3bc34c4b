#pragma once

#include <cstdint>
#include <string>

#include "net/DIYObject.h"
#include "net/messages/Anchor.h"

// Wire records of the game.friend package: fields only; behaviour belongs to the features that own them.
namespace kv::net::messages {

class FriendInfo : public DIYObject {
public:
    std::string playerId;
    std::string friendName;
    std::int32_t relationValue = 0;
    std::uint32_t sex = 0;
    std::uint32_t level = 0;
    std::uint32_t severIndex = 0;
    bool isOnline = false;
    std::int32_t currHeadIndex = 0;
    std::string headRes;
    std::uint32_t vipLevel = 0;
    bool canRobFriSp = false;
    bool canPraiseFri = false;
    KV_RECORD(FriendInfo, "game.friend.FriendInfo", KV_FIELD(playerId, "string"), KV_FIELD(friendName, "string"),
              KV_FIELD(relationValue, "short"), KV_FIELD(sex, "ubyte"), KV_FIELD(level, "ubyte"),
              KV_FIELD(severIndex, "ubyte"), KV_FIELD(isOnline, "boolean"), KV_FIELD(currHeadIndex, "byte"),
              KV_FIELD(headRes, "string"), KV_FIELD(vipLevel, "ubyte"), KV_FIELD(canRobFriSp, "boolean"),
              KV_FIELD(canPraiseFri, "boolean"))
    KV_ANCHOR(FriendInfo)
};

class NearByInfo : public DIYObject {
public:
    std::string playerId;
    std::string friendName;
    std::uint32_t sex = 0;
    std::uint32_t level = 0;
    std::uint32_t severIndex = 0;
    bool isOnline = false;
    std::int32_t currHeadIndex = 0;
    std::string headRes;
    std::uint32_t vipLevel = 0;
    KV_RECORD(NearByInfo, "game.friend.NearByInfo", KV_FIELD(playerId, "string"), KV_FIELD(friendName, "string"),
              KV_FIELD(sex, "ubyte"), KV_FIELD(level, "ubyte"), KV_FIELD(severIndex, "ubyte"),
              KV_FIELD(isOnline, "boolean"), KV_FIELD(currHeadIndex, "byte"), KV_FIELD(headRes, "string"),
              KV_FIELD(vipLevel, "ubyte"))
    KV_ANCHOR(NearByInfo)
};

class InviteBattleInfo : public DIYObject {
public:
    std::string sourcePlayerId;
    std::uint32_t level = 0;
    std::uint32_t sex = 0;
    std::int32_t leftTime = 0;
    KV_RECORD(InviteBattleInfo, "game.friend.InviteBattleInfo", KV_FIELD(sourcePlayerId, "string"),
              KV_FIELD(level, "ubyte"), KV_FIELD(sex, "ubyte"), KV_FIELD(leftTime, "int"))
    KV_ANCHOR(InviteBattleInfo)
};

class BattleBaseInfo : public DIYObject {
public:
    std::string warId;
    std::string winnerId;
    std::string loserId;
    KV_RECORD(BattleBaseInfo, "game.friend.BattleBaseInfo", KV_FIELD(warId, "string"), KV_FIELD(winnerId, "string"),
              KV_FIELD(loserId, "string"))
    KV_ANCHOR(BattleBaseInfo)
};

class PlayerCompareMsg : public DIYObject {
public:
    std::string msgId;
    std::uint32_t type = 0;
    std::string attackerName;
    std::int32_t atTime = 0;
    std::string warId;
    bool isWin = false;
    KV_RECORD(PlayerCompareMsg, "game.friend.PlayerCompareMsg", KV_FIELD(msgId, "string"), KV_FIELD(type, "ubyte"),
              KV_FIELD(attackerName, "string"), KV_FIELD(atTime, "int"), KV_FIELD(warId, "string"),
              KV_FIELD(isWin, "boolean"))
    KV_ANCHOR(PlayerCompareMsg)
};

} // namespace kv::net::messages
