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

namespace kv::net {
class CommandSet;
struct CommandClass;
} // namespace kv::net

// Messages of the game.net.friend package.
namespace kv::net::messages {

// Command codes of the game.net.friend module.
struct CommandCodeFriend {
    static constexpr std::int32_t PLAYER_FRIEND_CHECK_NOTIFY = 1792;
    static constexpr std::int32_t PLAYER_ADD_FRIEND_REQUEST = 1793;
    static constexpr std::int32_t PLAYER_RECEIVE_ADD_FRIEND_REQUEST_NOTIFY = 1794;
    static constexpr std::int32_t PLAYER_PROCESS_ADD_FRIEND_REQUEST_REPLY = 1795;
    static constexpr std::int32_t PLAYER_ADD_FRIEND_ANSWER = 1796;
    static constexpr std::int32_t PLAYER_REMOVE_FRIEND_REQUEST = 1797;
    static constexpr std::int32_t PLAYER_REMOVED_FRIEND_NOTIFY = 1798;
    static constexpr std::int32_t PLAYER_GET_NEARBY_PLAYER_REQUEST = 1799;
    static constexpr std::int32_t PLAYER_GET_NEARBY_PLAYER_ANSWER = 1800;
    static constexpr std::int32_t PLAYER_INVITE_BATTLE_REQUEST = 1801;
    static constexpr std::int32_t PLAYER_INVITE_BATTLE_NOTIFY = 1808;
    static constexpr std::int32_t PLAYER_INVITE_BATTLE_REPLY = 1809;
    static constexpr std::int32_t PLAYER_INVITE_BATTLE_ANSWER = 1810;
    static constexpr std::int32_t PLAYER_INVITE_BATTLE_WARINFO_NOTIFY = 1811;
    static constexpr std::int32_t PLAYER_INVITE_BATTLE_EXPIRE_REQUEST = 1812;
    static constexpr std::int32_t PLAYER_COMPARE_REQUEST = 1824;
    static constexpr std::int32_t PLAYER_COMPARE_MSG_CHECK_NOTIFY = 1825;
    static constexpr std::int32_t PLAYER_PROVOKE_REQUEST = 1829;
    static constexpr std::int32_t PLAYER_GIVEUP_PROVOKE_REQUEST = 1830;
    static constexpr std::int32_t PLAYER_PRESENT_SP_REQUEST = 1840;
    static constexpr std::int32_t PLAYER_FETCH_PRESENT_SP_REQUEST = 1841;
    static constexpr std::int32_t PLAYER_PRESENT_SP_NOTIFY = 1842;
    static constexpr std::int32_t PLAYER_PRESENT_FRIENDS_NOTIFY = 1843;

    static constexpr std::array<CommandCodeEntry, 23> entries()
    {
        return {{
            {"PLAYER_FRIEND_CHECK_NOTIFY", PLAYER_FRIEND_CHECK_NOTIFY},
            {"PLAYER_ADD_FRIEND_REQUEST", PLAYER_ADD_FRIEND_REQUEST},
            {"PLAYER_RECEIVE_ADD_FRIEND_REQUEST_NOTIFY", PLAYER_RECEIVE_ADD_FRIEND_REQUEST_NOTIFY},
            {"PLAYER_PROCESS_ADD_FRIEND_REQUEST_REPLY", PLAYER_PROCESS_ADD_FRIEND_REQUEST_REPLY},
            {"PLAYER_ADD_FRIEND_ANSWER", PLAYER_ADD_FRIEND_ANSWER},
            {"PLAYER_REMOVE_FRIEND_REQUEST", PLAYER_REMOVE_FRIEND_REQUEST},
            {"PLAYER_REMOVED_FRIEND_NOTIFY", PLAYER_REMOVED_FRIEND_NOTIFY},
            {"PLAYER_GET_NEARBY_PLAYER_REQUEST", PLAYER_GET_NEARBY_PLAYER_REQUEST},
            {"PLAYER_GET_NEARBY_PLAYER_ANSWER", PLAYER_GET_NEARBY_PLAYER_ANSWER},
            {"PLAYER_INVITE_BATTLE_REQUEST", PLAYER_INVITE_BATTLE_REQUEST},
            {"PLAYER_INVITE_BATTLE_NOTIFY", PLAYER_INVITE_BATTLE_NOTIFY},
            {"PLAYER_INVITE_BATTLE_REPLY", PLAYER_INVITE_BATTLE_REPLY},
            {"PLAYER_INVITE_BATTLE_ANSWER", PLAYER_INVITE_BATTLE_ANSWER},
            {"PLAYER_INVITE_BATTLE_WARINFO_NOTIFY", PLAYER_INVITE_BATTLE_WARINFO_NOTIFY},
            {"PLAYER_INVITE_BATTLE_EXPIRE_REQUEST", PLAYER_INVITE_BATTLE_EXPIRE_REQUEST},
            {"PLAYER_COMPARE_REQUEST", PLAYER_COMPARE_REQUEST},
            {"PLAYER_COMPARE_MSG_CHECK_NOTIFY", PLAYER_COMPARE_MSG_CHECK_NOTIFY},
            {"PLAYER_PROVOKE_REQUEST", PLAYER_PROVOKE_REQUEST},
            {"PLAYER_GIVEUP_PROVOKE_REQUEST", PLAYER_GIVEUP_PROVOKE_REQUEST},
            {"PLAYER_PRESENT_SP_REQUEST", PLAYER_PRESENT_SP_REQUEST},
            {"PLAYER_FETCH_PRESENT_SP_REQUEST", PLAYER_FETCH_PRESENT_SP_REQUEST},
            {"PLAYER_PRESENT_SP_NOTIFY", PLAYER_PRESENT_SP_NOTIFY},
            {"PLAYER_PRESENT_FRIENDS_NOTIFY", PLAYER_PRESENT_FRIENDS_NOTIFY},
        }};
    }
};

class PlayerFriendCheckNotify : public DIYCommand {
public:
    std::vector<std::shared_ptr<FriendInfo>> friends;
    KV_MESSAGE(PlayerFriendCheckNotify, "game.net.friend.PlayerFriendCheckNotify",
               CommandCodeFriend::PLAYER_FRIEND_CHECK_NOTIFY, KV_FIELD(friends, "array(game.friend.FriendInfo)"))
    KV_ANCHOR(PlayerFriendCheckNotify)
};

class PlayerAddFriendRequest : public DIYCommand {
public:
    std::string targetPlayerId;
    std::string targetPlayerName;
    KV_MESSAGE(PlayerAddFriendRequest, "game.net.friend.PlayerAddFriendRequest",
               CommandCodeFriend::PLAYER_ADD_FRIEND_REQUEST, KV_FIELD(targetPlayerId, "string"),
               KV_FIELD(targetPlayerName, "string"))
    KV_DIGEST_KEY(PlayerAddFriendRequest)
    KV_ANCHOR(PlayerAddFriendRequest)
};

class PlayerReceiveAddFriendRequestNotify : public DIYCommand {
public:
    std::vector<std::shared_ptr<NearByInfo>> sourcePlayerIds;
    KV_MESSAGE(PlayerReceiveAddFriendRequestNotify, "game.net.friend.PlayerReceiveAddFriendRequestNotify",
               CommandCodeFriend::PLAYER_RECEIVE_ADD_FRIEND_REQUEST_NOTIFY,
               KV_FIELD(sourcePlayerIds, "array(game.friend.NearByInfo)"))
    KV_ANCHOR(PlayerReceiveAddFriendRequestNotify)
};

class PlayerProcessAddFriendRequestReply : public DIYCommand {
public:
    std::string sourcePlayerId;
    bool isAgreed = false;
    KV_MESSAGE(PlayerProcessAddFriendRequestReply, "game.net.friend.PlayerProcessAddFriendRequestReply",
               CommandCodeFriend::PLAYER_PROCESS_ADD_FRIEND_REQUEST_REPLY, KV_FIELD(sourcePlayerId, "string"),
               KV_FIELD(isAgreed, "boolean"))
    KV_ANCHOR(PlayerProcessAddFriendRequestReply)
};

class PlayerAddFriendAnswer : public DIYCommand {
public:
    std::string targetPlayerId;
    bool isAgreed = false;
    KV_MESSAGE(PlayerAddFriendAnswer, "game.net.friend.PlayerAddFriendAnswer",
               CommandCodeFriend::PLAYER_ADD_FRIEND_ANSWER, KV_FIELD(targetPlayerId, "string"),
               KV_FIELD(isAgreed, "boolean"))
    KV_ANCHOR(PlayerAddFriendAnswer)
};

class PlayerRemoveFriendRequest : public DIYCommand {
public:
    std::string targetPlayerId;
    KV_MESSAGE(PlayerRemoveFriendRequest, "game.net.friend.PlayerRemoveFriendRequest",
               CommandCodeFriend::PLAYER_REMOVE_FRIEND_REQUEST, KV_FIELD(targetPlayerId, "string"))
    KV_ANCHOR(PlayerRemoveFriendRequest)
};

class PlayerRemovedFriendNotify : public DIYCommand {
public:
    std::string removedPlayerId;
    KV_MESSAGE(PlayerRemovedFriendNotify, "game.net.friend.PlayerRemovedFriendNotify",
               CommandCodeFriend::PLAYER_REMOVED_FRIEND_NOTIFY, KV_FIELD(removedPlayerId, "string"))
    KV_ANCHOR(PlayerRemovedFriendNotify)
};

class PlayerCompareRequest : public DIYCommand {
public:
    std::string targetPlayerId;
    KV_MESSAGE(PlayerCompareRequest, "game.net.friend.PlayerCompareRequest", CommandCodeFriend::PLAYER_COMPARE_REQUEST,
               KV_FIELD(targetPlayerId, "string"))
    KV_ANCHOR(PlayerCompareRequest)
};

class PlayerCompareMsgCheckNotify : public DIYCommand {
public:
    std::vector<std::shared_ptr<PlayerCompareMsg>> msgs;
    std::vector<std::string> removeMsgIds;
    KV_MESSAGE(PlayerCompareMsgCheckNotify, "game.net.friend.PlayerCompareMsgCheckNotify",
               CommandCodeFriend::PLAYER_COMPARE_MSG_CHECK_NOTIFY,
               KV_FIELD(msgs, "array(game.friend.PlayerCompareMsg)"), KV_FIELD(removeMsgIds, "array(string)"))
    KV_ANCHOR(PlayerCompareMsgCheckNotify)
};

class PlayerProvokeRequest : public DIYCommand {
public:
    std::string targetPlayerId;
    KV_MESSAGE(PlayerProvokeRequest, "game.net.friend.PlayerProvokeRequest", CommandCodeFriend::PLAYER_PROVOKE_REQUEST,
               KV_FIELD(targetPlayerId, "string"))
    KV_ANCHOR(PlayerProvokeRequest)
};

class PlayerGiveupProvokeRequest : public DIYCommand {
public:
    std::string warId;
    KV_MESSAGE(PlayerGiveupProvokeRequest, "game.net.friend.PlayerGiveupProvokeRequest",
               CommandCodeFriend::PLAYER_GIVEUP_PROVOKE_REQUEST, KV_FIELD(warId, "string"))
    KV_ANCHOR(PlayerGiveupProvokeRequest)
};

class PlayerPresentSpRequest : public DIYCommand {
public:
    std::string targetPlayerId;
    KV_MESSAGE(PlayerPresentSpRequest, "game.net.friend.PlayerPresentSpRequest",
               CommandCodeFriend::PLAYER_PRESENT_SP_REQUEST, KV_FIELD(targetPlayerId, "string"))
    KV_ANCHOR(PlayerPresentSpRequest)
};

class PlayerFetchPresentSpRequest : public DIYCommand {
public:
    std::string id;
    KV_MESSAGE(PlayerFetchPresentSpRequest, "game.net.friend.PlayerFetchPresentSpRequest",
               CommandCodeFriend::PLAYER_FETCH_PRESENT_SP_REQUEST, KV_FIELD(id, "string"))
    KV_ANCHOR(PlayerFetchPresentSpRequest)
};

class PlayerPresentSpNotify : public DIYCommand {
public:
    bool isCheckAll = false;
    KeyedMap<std::string> receivedPresentSp;
    KV_MESSAGE(PlayerPresentSpNotify, "game.net.friend.PlayerPresentSpNotify",
               CommandCodeFriend::PLAYER_PRESENT_SP_NOTIFY, KV_FIELD(isCheckAll, "boolean"),
               KV_FIELD(receivedPresentSp, "map(string,string)"))
    KV_ANCHOR(PlayerPresentSpNotify)
};

class PlayerPresentFriendsNotify : public DIYCommand {
public:
    bool isCheckAll = false;
    std::vector<std::string> friends;
    KV_MESSAGE(PlayerPresentFriendsNotify, "game.net.friend.PlayerPresentFriendsNotify",
               CommandCodeFriend::PLAYER_PRESENT_FRIENDS_NOTIFY, KV_FIELD(isCheckAll, "boolean"),
               KV_FIELD(friends, "array(string)"))
    KV_ANCHOR(PlayerPresentFriendsNotify)
};

// Every message class of the package, for a feature that decodes them all.
const std::vector<CommandClass>& friendMessageClasses();
void registerFriendMessages(CommandSet& commands);

} // namespace kv::net::messages
