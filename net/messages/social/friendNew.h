#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "net/DIYCommand.h"
#include "net/messages/Anchor.h"
#include "net/messages/CommandCodeEntry.h"
#include "net/messages/records/friendNew.h"

namespace kv::net {
class CommandSet;
struct CommandClass;
} // namespace kv::net

// Messages of the game.net.friendNew package.
namespace kv::net::messages {

// Command codes of the game.net.friendNew module.
struct CommandCodeNewFriend {
    static constexpr std::int32_t PLAYER_FRIEND_SP_CHANGE_NOTIFY = 1844;
    static constexpr std::int32_t PLAYER_FETCH_FRIEND_SP_REQUEST = 1845;
    static constexpr std::int32_t PLAYER_FETCH_FRIEND_SP_ANSWER = 1846;
    static constexpr std::int32_t PLAYER_ROB_FRIEND_SP_REQUEST = 1847;
    static constexpr std::int32_t PLAYER_ROBED_FRIEND_SP_CHECK_NOTIFY = 1848;
    static constexpr std::int32_t PLAYER_ROB_FRIEND_SP_ANSWER = 1857;
    static constexpr std::int32_t PLAYER_ROB_FRIEND_SP_REFRESH_NOTIFY = 1849;
    static constexpr std::int32_t PLAYER_ROB_FRIEND_SP_NOT_ENOUGH_REQUEST = 1856;
    static constexpr std::int32_t PLAYER_PRAISE_FRIEND_REQUEST = 1872;
    static constexpr std::int32_t PLAYER_PRAISED_CHECK_NOTIFY = 1873;
    static constexpr std::int32_t PLAYER_PRAISE_FRIEND_ANSWER = 1874;
    static constexpr std::int32_t PLAYER_ACCEPT_FRIEND_OPT_REQUEST = 1888;
    static constexpr std::int32_t PLAYER_FRIEND_STATUS_RESET_NOTIFY = 1904;

    static constexpr std::array<CommandCodeEntry, 13> entries()
    {
        return {{
            {"PLAYER_FRIEND_SP_CHANGE_NOTIFY", PLAYER_FRIEND_SP_CHANGE_NOTIFY},
            {"PLAYER_FETCH_FRIEND_SP_REQUEST", PLAYER_FETCH_FRIEND_SP_REQUEST},
            {"PLAYER_FETCH_FRIEND_SP_ANSWER", PLAYER_FETCH_FRIEND_SP_ANSWER},
            {"PLAYER_ROB_FRIEND_SP_REQUEST", PLAYER_ROB_FRIEND_SP_REQUEST},
            {"PLAYER_ROBED_FRIEND_SP_CHECK_NOTIFY", PLAYER_ROBED_FRIEND_SP_CHECK_NOTIFY},
            {"PLAYER_ROB_FRIEND_SP_ANSWER", PLAYER_ROB_FRIEND_SP_ANSWER},
            {"PLAYER_ROB_FRIEND_SP_REFRESH_NOTIFY", PLAYER_ROB_FRIEND_SP_REFRESH_NOTIFY},
            {"PLAYER_ROB_FRIEND_SP_NOT_ENOUGH_REQUEST", PLAYER_ROB_FRIEND_SP_NOT_ENOUGH_REQUEST},
            {"PLAYER_PRAISE_FRIEND_REQUEST", PLAYER_PRAISE_FRIEND_REQUEST},
            {"PLAYER_PRAISED_CHECK_NOTIFY", PLAYER_PRAISED_CHECK_NOTIFY},
            {"PLAYER_PRAISE_FRIEND_ANSWER", PLAYER_PRAISE_FRIEND_ANSWER},
            {"PLAYER_ACCEPT_FRIEND_OPT_REQUEST", PLAYER_ACCEPT_FRIEND_OPT_REQUEST},
            {"PLAYER_FRIEND_STATUS_RESET_NOTIFY", PLAYER_FRIEND_STATUS_RESET_NOTIFY},
        }};
    }
};

class PlayerFriendSpChangeNotify : public DIYCommand {
public:
    std::int32_t friendSpChanged = 0;
    std::uint32_t friendSpCurrent = 0;
    KV_MESSAGE(PlayerFriendSpChangeNotify, "game.net.friendNew.PlayerFriendSpChangeNotify",
               CommandCodeNewFriend::PLAYER_FRIEND_SP_CHANGE_NOTIFY, KV_FIELD(friendSpChanged, "short"),
               KV_FIELD(friendSpCurrent, "ushort"))
    KV_ANCHOR(PlayerFriendSpChangeNotify)
};

class PlayerFetchFriendSpRequest : public DIYCommand {
public:
    KV_MESSAGE(PlayerFetchFriendSpRequest, "game.net.friendNew.PlayerFetchFriendSpRequest",
               CommandCodeNewFriend::PLAYER_FETCH_FRIEND_SP_REQUEST)
    KV_ANCHOR(PlayerFetchFriendSpRequest)
};

class PlayerFetchFriendSpAnswer : public DIYCommand {
public:
    std::string lastFetchTime;
    std::uint32_t fetchedSp = 0;
    bool isLimit = false;
    std::int32_t fetchFriendSpTotal = 0;
    KV_MESSAGE(PlayerFetchFriendSpAnswer, "game.net.friendNew.PlayerFetchFriendSpAnswer",
               CommandCodeNewFriend::PLAYER_FETCH_FRIEND_SP_ANSWER, KV_FIELD(lastFetchTime, "string"),
               KV_FIELD(fetchedSp, "ushort"), KV_FIELD(isLimit, "boolean"), KV_FIELD(fetchFriendSpTotal, "int"))
    KV_ANCHOR(PlayerFetchFriendSpAnswer)
};

class PlayerRobFriendSpRequest : public DIYCommand {
public:
    std::string robPlayerId;
    KV_MESSAGE(PlayerRobFriendSpRequest, "game.net.friendNew.PlayerRobFriendSpRequest",
               CommandCodeNewFriend::PLAYER_ROB_FRIEND_SP_REQUEST, KV_FIELD(robPlayerId, "string"))
    KV_ANCHOR(PlayerRobFriendSpRequest)
};

class PlayerRobedFriendSpCheckNotify : public DIYCommand {
public:
    std::vector<std::shared_ptr<RobFriendSpInfo>> robInfo;
    KV_MESSAGE(PlayerRobedFriendSpCheckNotify, "game.net.friendNew.PlayerRobedFriendSpCheckNotify",
               CommandCodeNewFriend::PLAYER_ROBED_FRIEND_SP_CHECK_NOTIFY,
               KV_FIELD(robInfo, "array(game.friendNew.RobFriendSpInfo)"))
    KV_ANCHOR(PlayerRobedFriendSpCheckNotify)
};

class PlayerRobFriendSpRefreshNotify : public DIYCommand {
public:
    std::int32_t toNextRobFriSpTime = 0;
    KV_MESSAGE(PlayerRobFriendSpRefreshNotify, "game.net.friendNew.PlayerRobFriendSpRefreshNotify",
               CommandCodeNewFriend::PLAYER_ROB_FRIEND_SP_REFRESH_NOTIFY, KV_FIELD(toNextRobFriSpTime, "int"))
    KV_ANCHOR(PlayerRobFriendSpRefreshNotify)
};

class PlayerRobFriendSpNotEnoughNotify : public DIYCommand {
public:
    std::string robPlayerId;
    std::uint32_t friendSp = 0;
    KV_MESSAGE(PlayerRobFriendSpNotEnoughNotify, "game.net.friendNew.PlayerRobFriendSpNotEnoughNotify",
               CommandCodeNewFriend::PLAYER_ROB_FRIEND_SP_NOT_ENOUGH_REQUEST, KV_FIELD(robPlayerId, "string"),
               KV_FIELD(friendSp, "ushort"))
    KV_ANCHOR(PlayerRobFriendSpNotEnoughNotify)
};

class PlayerRobFriendSpAnswer : public DIYCommand {
public:
    std::string robObjectId;
    std::uint32_t robFriendSp = 0;
    KV_MESSAGE(PlayerRobFriendSpAnswer, "game.net.friendNew.PlayerRobFriendSpAnswer",
               CommandCodeNewFriend::PLAYER_ROB_FRIEND_SP_ANSWER, KV_FIELD(robObjectId, "string"),
               KV_FIELD(robFriendSp, "ushort"))
    KV_ANCHOR(PlayerRobFriendSpAnswer)
};

class PlayerPraiseFriendRequest : public DIYCommand {
public:
    std::string praisePlayerId;
    KV_MESSAGE(PlayerPraiseFriendRequest, "game.net.friendNew.PlayerPraiseFriendRequest",
               CommandCodeNewFriend::PLAYER_PRAISE_FRIEND_REQUEST, KV_FIELD(praisePlayerId, "string"))
    KV_ANCHOR(PlayerPraiseFriendRequest)
};

class PlayerPraisedCheckNotify : public DIYCommand {
public:
    std::vector<std::shared_ptr<PraisedFriendInfo>> praFriendInfos;
    KV_MESSAGE(PlayerPraisedCheckNotify, "game.net.friendNew.PlayerPraisedCheckNotify",
               CommandCodeNewFriend::PLAYER_PRAISED_CHECK_NOTIFY,
               KV_FIELD(praFriendInfos, "array(game.friendNew.PraisedFriendInfo)"))
    KV_ANCHOR(PlayerPraisedCheckNotify)
};

class PlayerPraiseFriendSpAnswer : public DIYCommand {
public:
    std::string praiseObjectId;
    std::uint32_t praiseFriendSp = 0;
    KV_MESSAGE(PlayerPraiseFriendSpAnswer, "game.net.friendNew.PlayerPraiseFriendSpAnswer",
               CommandCodeNewFriend::PLAYER_PRAISE_FRIEND_ANSWER, KV_FIELD(praiseObjectId, "string"),
               KV_FIELD(praiseFriendSp, "ushort"))
    KV_ANCHOR(PlayerPraiseFriendSpAnswer)
};

class PlayerAcceptFriendOptRequest : public DIYCommand {
public:
    static constexpr std::int32_t ROB_FRIEND_SP = 1;
    static constexpr std::int32_t PRAISE_FRIEND = 2;

    std::uint32_t optType = 0;
    std::string acceptPlayerId;
    KV_MESSAGE(PlayerAcceptFriendOptRequest, "game.net.friendNew.PlayerAcceptFriendOptRequest",
               CommandCodeNewFriend::PLAYER_ACCEPT_FRIEND_OPT_REQUEST, KV_FIELD(optType, "ushort"),
               KV_FIELD(acceptPlayerId, "string"))
    KV_ANCHOR(PlayerAcceptFriendOptRequest)
};

class PlayerFriendStatusResetNotify : public DIYCommand {
public:
    bool resetFlg = false;
    KV_MESSAGE(PlayerFriendStatusResetNotify, "game.net.friendNew.PlayerFriendStatusResetNotify",
               CommandCodeNewFriend::PLAYER_FRIEND_STATUS_RESET_NOTIFY, KV_FIELD(resetFlg, "boolean"))
    KV_ANCHOR(PlayerFriendStatusResetNotify)
};

// Every message class of the package, for a feature that decodes them all.
const std::vector<CommandClass>& friendNewMessageClasses();
void registerFriendNewMessages(CommandSet& commands);

} // namespace kv::net::messages
