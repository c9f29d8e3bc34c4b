/*
 * Declares the six messages of the battle invitation exchange and the functions that list and
 * register them. It defines no codes of its own: they come from CommandCodeFriend in friend.h,
 * 1801 for the request and 1808 to 1812 for the other five. A new message here therefore needs its
 * code added in that header first, and its class name added to the list in the .cpp.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "net/DIYCommand.h"
#include "net/messages/Anchor.h"
#include "net/messages/records/friend.h"
#include "net/messages/social/friend.h"

// Messages of the game.net.friend.inviteBattle package.
namespace kv::net::messages {

KV_MESSAGE_CLASS(PlayerInviteBattleRequest, "game.net.friend.inviteBattle.PlayerInviteBattleRequest",
                 CommandCodeFriend::PLAYER_INVITE_BATTLE_REQUEST, (std::string, targetPlayerId, "string"));

// sourcePlayerIds carries InviteBattleInfo records, not bare ids, and copies of the vector share
// them.
KV_MESSAGE_CLASS(PlayerInviteBattleNotify, "game.net.friend.inviteBattle.PlayerInviteBattleNotify",
                 CommandCodeFriend::PLAYER_INVITE_BATTLE_NOTIFY,
                 (std::vector<std::shared_ptr<InviteBattleInfo>>, sourcePlayerIds,
                  "array(game.friend.InviteBattleInfo)"));

// Matches PlayerInviteBattleAnswer in field types; only the id differs, source here and target
// there.
KV_MESSAGE_CLASS(PlayerInviteBattleReply, "game.net.friend.inviteBattle.PlayerInviteBattleReply",
                 CommandCodeFriend::PLAYER_INVITE_BATTLE_REPLY, (std::string, sourcePlayerId, "string"),
                 (bool, isAgreed, "boolean"));

KV_MESSAGE_CLASS(PlayerInviteBattleAnswer, "game.net.friend.inviteBattle.PlayerInviteBattleAnswer",
                 CommandCodeFriend::PLAYER_INVITE_BATTLE_ANSWER, (std::string, targetPlayerId, "string"),
                 (bool, isAgreed, "boolean"));

KV_MESSAGE_CLASS(PlayerInviteBattleWarInfoNotify, "game.net.friend.inviteBattle.PlayerInviteBattleWarInfoNotify",
                 CommandCodeFriend::PLAYER_INVITE_BATTLE_WARINFO_NOTIFY,
                 (std::vector<std::shared_ptr<BattleBaseInfo>>, infos, "array(game.friend.BattleBaseInfo)"));

KV_MESSAGE_CLASS(PlayerInviteBattleExpireRequest, "game.net.friend.inviteBattle.PlayerInviteBattleExpireRequest",
                 CommandCodeFriend::PLAYER_INVITE_BATTLE_EXPIRE_REQUEST, (std::string, targetPlayerId, "string"));

// Every message class of the package, for a feature that decodes them all.
const std::vector<CommandClass>& friendInviteBattleMessageClasses();
// Independent of registerFriendMessages: neither call adds the other's classes, although both sets
// draw on the same code table.
void registerFriendInviteBattleMessages(CommandSet& commands);

} // namespace kv::net::messages
