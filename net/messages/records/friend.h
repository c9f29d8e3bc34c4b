/*
 * Holds flat records for friend lists, nearby players, battle invitations and battle results. None
 * of them contains another; they refer to players and battles by string ids, so a reader has to
 * match playerId or warId values itself.
 */
#pragma once

#include <cstdint>
#include <string>

#include "net/DIYObject.h"
#include "net/messages/Anchor.h"

// Wire records of the game.friend package: fields only; behaviour belongs to the features that own them.
namespace kv::net::messages {

class FriendInfo : public DIYObject {
    // currHeadIndex is a signed byte, -128 to 127, while level, severIndex and vipLevel are
    // unsigned, 0 to 255.
    KV_RECORD(FriendInfo, "game.friend.FriendInfo", (std::string, playerId, "string"),
              (std::string, friendName, "string"), (std::int32_t, relationValue, "short"),
              (std::uint32_t, sex, "ubyte"), (std::uint32_t, level, "ubyte"), (std::uint32_t, severIndex, "ubyte"),
              (bool, isOnline, "boolean"), (std::int32_t, currHeadIndex, "byte"), (std::string, headRes, "string"),
              (std::uint32_t, vipLevel, "ubyte"), (bool, canRobFriSp, "boolean"), (bool, canPraiseFri, "boolean"))
    KV_ANCHOR(FriendInfo)
};

// Repeats nine of FriendInfo's twelve fields, leaving out relationValue, canRobFriSp and
// canPraiseFri. The two classes share no base beyond DIYObject, so a change to a common field has
// to be made in both.
class NearByInfo : public DIYObject {
    KV_RECORD(NearByInfo, "game.friend.NearByInfo", (std::string, playerId, "string"),
              (std::string, friendName, "string"), (std::uint32_t, sex, "ubyte"), (std::uint32_t, level, "ubyte"),
              (std::uint32_t, severIndex, "ubyte"), (bool, isOnline, "boolean"), (std::int32_t, currHeadIndex, "byte"),
              (std::string, headRes, "string"), (std::uint32_t, vipLevel, "ubyte"))
    KV_ANCHOR(NearByInfo)
};

class InviteBattleInfo : public DIYObject {
    KV_RECORD(InviteBattleInfo, "game.friend.InviteBattleInfo", (std::string, sourcePlayerId, "string"),
              (std::uint32_t, level, "ubyte"), (std::uint32_t, sex, "ubyte"), (std::int32_t, leftTime, "int"))
    KV_ANCHOR(InviteBattleInfo)
};

class BattleBaseInfo : public DIYObject {
    // The outcome is given by two player ids, so finding the local player's result means comparing
    // its id with both.
    KV_RECORD(BattleBaseInfo, "game.friend.BattleBaseInfo", (std::string, warId, "string"),
              (std::string, winnerId, "string"), (std::string, loserId, "string"))
    KV_ANCHOR(BattleBaseInfo)
};

class PlayerCompareMsg : public DIYObject {
    // Here the outcome is a single flag instead, and the other party is given by name, with no
    // player id to look up.
    KV_RECORD(PlayerCompareMsg, "game.friend.PlayerCompareMsg", (std::string, msgId, "string"),
              (std::uint32_t, type, "ubyte"), (std::string, attackerName, "string"), (std::int32_t, atTime, "int"),
              (std::string, warId, "string"), (bool, isWin, "boolean"))
    KV_ANCHOR(PlayerCompareMsg)
};

} // namespace kv::net::messages
