#pragma once

#include <memory>
#include <string>
#include <vector>

#include "net/DIYCommand.h"
#include "net/messages/Anchor.h"
#include "net/messages/records/friend.h"
#include "net/messages/social/friend.h"

namespace kv::net {
class CommandSet;
struct CommandClass;
} // namespace kv::net

// Messages of the game.net.friend.inviteBattle package.
namespace kv::net::messages {

class PlayerInviteBattleRequest : public DIYCommand {
    KV_MESSAGE(PlayerInviteBattleRequest, "game.net.friend.inviteBattle.PlayerInviteBattleRequest",
               CommandCodeFriend::PLAYER_INVITE_BATTLE_REQUEST, (std::string, targetPlayerId, "string"))
    KV_ANCHOR(PlayerInviteBattleRequest)
};

class PlayerInviteBattleNotify : public DIYCommand {
    KV_MESSAGE(PlayerInviteBattleNotify, "game.net.friend.inviteBattle.PlayerInviteBattleNotify",
               CommandCodeFriend::PLAYER_INVITE_BATTLE_NOTIFY,
               (std::vector<std::shared_ptr<InviteBattleInfo>>, sourcePlayerIds, "array(game.friend.InviteBattleInfo)"))
    KV_ANCHOR(PlayerInviteBattleNotify)
};

class PlayerInviteBattleReply : public DIYCommand {
    KV_MESSAGE(PlayerInviteBattleReply, "game.net.friend.inviteBattle.PlayerInviteBattleReply",
               CommandCodeFriend::PLAYER_INVITE_BATTLE_REPLY, (std::string, sourcePlayerId, "string"),
               (bool, isAgreed, "boolean"))
    KV_ANCHOR(PlayerInviteBattleReply)
};

class PlayerInviteBattleAnswer : public DIYCommand {
    KV_MESSAGE(PlayerInviteBattleAnswer, "game.net.friend.inviteBattle.PlayerInviteBattleAnswer",
               CommandCodeFriend::PLAYER_INVITE_BATTLE_ANSWER, (std::string, targetPlayerId, "string"),
               (bool, isAgreed, "boolean"))
    KV_ANCHOR(PlayerInviteBattleAnswer)
};

class PlayerInviteBattleWarInfoNotify : public DIYCommand {
    KV_MESSAGE(PlayerInviteBattleWarInfoNotify, "game.net.friend.inviteBattle.PlayerInviteBattleWarInfoNotify",
               CommandCodeFriend::PLAYER_INVITE_BATTLE_WARINFO_NOTIFY,
               (std::vector<std::shared_ptr<BattleBaseInfo>>, infos, "array(game.friend.BattleBaseInfo)"))
    KV_ANCHOR(PlayerInviteBattleWarInfoNotify)
};

class PlayerInviteBattleExpireRequest : public DIYCommand {
    KV_MESSAGE(PlayerInviteBattleExpireRequest, "game.net.friend.inviteBattle.PlayerInviteBattleExpireRequest",
               CommandCodeFriend::PLAYER_INVITE_BATTLE_EXPIRE_REQUEST, (std::string, targetPlayerId, "string"))
    KV_ANCHOR(PlayerInviteBattleExpireRequest)
};

// Every message class of the package, for a feature that decodes them all.
const std::vector<CommandClass>& friendInviteBattleMessageClasses();
void registerFriendInviteBattleMessages(CommandSet& commands);

} // namespace kv::net::messages
