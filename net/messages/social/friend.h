/*
 * Declares the command codes of the game.net.friend module and 15 message classes, each tying a
 * class name to a qualified name string, one code and its typed fields. A field is given as a C++
 * type, a name and a type string, and the two types have to describe the same data. The code table
 * also serves the inviteBattle and nearBy packages, whose headers include this one: 8 of its 23
 * codes are used there. The classes are exposed as one table, which the register function passes
 * to a CommandSet.
 */
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "net/DIYCommand.h"
#include "net/KeyedMap.h"
#include "net/messages/Anchor.h"
#include "net/messages/CommandCodeEntry.h"
#include "net/messages/records/friend.h"

// Messages of the game.net.friend package.
namespace kv::net::messages {

// Command codes of the game.net.friend module.
KV_COMMAND_CODES(CommandCodeFriend, "game.net.friend", (PLAYER_FRIEND_CHECK_NOTIFY, 1792),
                 (PLAYER_ADD_FRIEND_REQUEST, 1793), (PLAYER_RECEIVE_ADD_FRIEND_REQUEST_NOTIFY, 1794),
                 (PLAYER_PROCESS_ADD_FRIEND_REQUEST_REPLY, 1795), (PLAYER_ADD_FRIEND_ANSWER, 1796),
                 (PLAYER_REMOVE_FRIEND_REQUEST, 1797), (PLAYER_REMOVED_FRIEND_NOTIFY, 1798),
                 (PLAYER_GET_NEARBY_PLAYER_REQUEST, 1799), (PLAYER_GET_NEARBY_PLAYER_ANSWER, 1800),
                 (PLAYER_INVITE_BATTLE_REQUEST, 1801), (PLAYER_INVITE_BATTLE_NOTIFY, 1808),
                 (PLAYER_INVITE_BATTLE_REPLY, 1809), (PLAYER_INVITE_BATTLE_ANSWER, 1810),
                 (PLAYER_INVITE_BATTLE_WARINFO_NOTIFY, 1811), (PLAYER_INVITE_BATTLE_EXPIRE_REQUEST, 1812),
                 (PLAYER_COMPARE_REQUEST, 1824), (PLAYER_COMPARE_MSG_CHECK_NOTIFY, 1825),
                 (PLAYER_PROVOKE_REQUEST, 1829), (PLAYER_GIVEUP_PROVOKE_REQUEST, 1830),
                 (PLAYER_PRESENT_SP_REQUEST, 1840), (PLAYER_FETCH_PRESENT_SP_REQUEST, 1841),
                 (PLAYER_PRESENT_SP_NOTIFY, 1842), (PLAYER_PRESENT_FRIENDS_NOTIFY, 1843));

// The elements are shared pointers, so copying the vector copies only pointers: a change made to a
// FriendInfo through one copy shows in the other.
KV_MESSAGE_CLASS(PlayerFriendCheckNotify, "game.net.friend.PlayerFriendCheckNotify",
                 CommandCodeFriend::PLAYER_FRIEND_CHECK_NOTIFY,
                 (std::vector<std::shared_ptr<FriendInfo>>, friends, "array(game.friend.FriendInfo)"));

// Spelled out rather than declared through KV_MESSAGE_CLASS, since it adds KV_DIGEST_KEY. The
// DIYCommand base and KV_ANCHOR therefore have to be written by hand.
class PlayerAddFriendRequest : public DIYCommand {
    KV_MESSAGE(PlayerAddFriendRequest, "game.net.friend.PlayerAddFriendRequest",
               CommandCodeFriend::PLAYER_ADD_FRIEND_REQUEST, (std::string, targetPlayerId, "string"),
               (std::string, targetPlayerName, "string"))
    KV_DIGEST_KEY(PlayerAddFriendRequest)
    KV_ANCHOR(PlayerAddFriendRequest)
};

// Despite its name, sourcePlayerIds holds whole NearByInfo records, not id strings.
KV_MESSAGE_CLASS(PlayerReceiveAddFriendRequestNotify, "game.net.friend.PlayerReceiveAddFriendRequestNotify",
                 CommandCodeFriend::PLAYER_RECEIVE_ADD_FRIEND_REQUEST_NOTIFY,
                 (std::vector<std::shared_ptr<NearByInfo>>, sourcePlayerIds, "array(game.friend.NearByInfo)"));

// Same field types as PlayerAddFriendAnswer, but the id is the source player's here and the
// target's there. The codes, 1795 and 1796, keep the two apart.
KV_MESSAGE_CLASS(PlayerProcessAddFriendRequestReply, "game.net.friend.PlayerProcessAddFriendRequestReply",
                 CommandCodeFriend::PLAYER_PROCESS_ADD_FRIEND_REQUEST_REPLY, (std::string, sourcePlayerId, "string"),
                 (bool, isAgreed, "boolean"));

KV_MESSAGE_CLASS(PlayerAddFriendAnswer, "game.net.friend.PlayerAddFriendAnswer",
                 CommandCodeFriend::PLAYER_ADD_FRIEND_ANSWER, (std::string, targetPlayerId, "string"),
                 (bool, isAgreed, "boolean"));

KV_MESSAGE_CLASS(PlayerRemoveFriendRequest, "game.net.friend.PlayerRemoveFriendRequest",
                 CommandCodeFriend::PLAYER_REMOVE_FRIEND_REQUEST, (std::string, targetPlayerId, "string"));

KV_MESSAGE_CLASS(PlayerRemovedFriendNotify, "game.net.friend.PlayerRemovedFriendNotify",
                 CommandCodeFriend::PLAYER_REMOVED_FRIEND_NOTIFY, (std::string, removedPlayerId, "string"));

KV_MESSAGE_CLASS(PlayerCompareRequest, "game.net.friend.PlayerCompareRequest",
                 CommandCodeFriend::PLAYER_COMPARE_REQUEST, (std::string, targetPlayerId, "string"));

// The two lists differ in kind: msgs carries full PlayerCompareMsg records, removeMsgIds only
// strings.
KV_MESSAGE_CLASS(PlayerCompareMsgCheckNotify, "game.net.friend.PlayerCompareMsgCheckNotify",
                 CommandCodeFriend::PLAYER_COMPARE_MSG_CHECK_NOTIFY,
                 (std::vector<std::shared_ptr<PlayerCompareMsg>>, msgs, "array(game.friend.PlayerCompareMsg)"),
                 (std::vector<std::string>, removeMsgIds, "array(string)"));

KV_MESSAGE_CLASS(PlayerProvokeRequest, "game.net.friend.PlayerProvokeRequest",
                 CommandCodeFriend::PLAYER_PROVOKE_REQUEST, (std::string, targetPlayerId, "string"));

// Takes a warId where PlayerProvokeRequest takes a player id. Both are plain strings, so the
// compiler won't notice one passed for the other.
KV_MESSAGE_CLASS(PlayerGiveupProvokeRequest, "game.net.friend.PlayerGiveupProvokeRequest",
                 CommandCodeFriend::PLAYER_GIVEUP_PROVOKE_REQUEST, (std::string, warId, "string"));

KV_MESSAGE_CLASS(PlayerPresentSpRequest, "game.net.friend.PlayerPresentSpRequest",
                 CommandCodeFriend::PLAYER_PRESENT_SP_REQUEST, (std::string, targetPlayerId, "string"));

KV_MESSAGE_CLASS(PlayerFetchPresentSpRequest, "game.net.friend.PlayerFetchPresentSpRequest",
                 CommandCodeFriend::PLAYER_FETCH_PRESENT_SP_REQUEST, (std::string, id, "string"));

// KeyedMap<std::string> names only the value type; that the key is a string as well shows in
// "map(string,string)".
KV_MESSAGE_CLASS(PlayerPresentSpNotify, "game.net.friend.PlayerPresentSpNotify",
                 CommandCodeFriend::PLAYER_PRESENT_SP_NOTIFY, (bool, isCheckAll, "boolean"),
                 (KeyedMap<std::string>, receivedPresentSp, "map(string,string)"));

// Here friends is a list of strings, while the field of the same name in PlayerFriendCheckNotify
// holds FriendInfo records.
KV_MESSAGE_CLASS(PlayerPresentFriendsNotify, "game.net.friend.PlayerPresentFriendsNotify",
                 CommandCodeFriend::PLAYER_PRESENT_FRIENDS_NOTIFY, (bool, isCheckAll, "boolean"),
                 (std::vector<std::string>, friends, "array(string)"));

// Every message class of the package, for a feature that decodes them all.
const std::vector<CommandClass>& friendMessageClasses();
// Adds just the 15 classes above. Codes 1799 to 1801 and 1808 to 1812 belong to classes added by
// registerFriendNearByMessages and registerFriendInviteBattleMessages, so a CommandSet that needs
// them takes those calls too.
void registerFriendMessages(CommandSet& commands);

} // namespace kv::net::messages
