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
KV_COMMAND_CODES(CommandCodeNewFriend, "game.net.friendNew", (PLAYER_FRIEND_SP_CHANGE_NOTIFY, 1844),
                 (PLAYER_FETCH_FRIEND_SP_REQUEST, 1845), (PLAYER_FETCH_FRIEND_SP_ANSWER, 1846),
                 (PLAYER_ROB_FRIEND_SP_REQUEST, 1847), (PLAYER_ROBED_FRIEND_SP_CHECK_NOTIFY, 1848),
                 (PLAYER_ROB_FRIEND_SP_ANSWER, 1857), (PLAYER_ROB_FRIEND_SP_REFRESH_NOTIFY, 1849),
                 (PLAYER_ROB_FRIEND_SP_NOT_ENOUGH_REQUEST, 1856), (PLAYER_PRAISE_FRIEND_REQUEST, 1872),
                 (PLAYER_PRAISED_CHECK_NOTIFY, 1873), (PLAYER_PRAISE_FRIEND_ANSWER, 1874),
                 (PLAYER_ACCEPT_FRIEND_OPT_REQUEST, 1888), (PLAYER_FRIEND_STATUS_RESET_NOTIFY, 1904));

class PlayerFriendSpChangeNotify : public DIYCommand {
    KV_MESSAGE(PlayerFriendSpChangeNotify, "game.net.friendNew.PlayerFriendSpChangeNotify",
               CommandCodeNewFriend::PLAYER_FRIEND_SP_CHANGE_NOTIFY, (std::int32_t, friendSpChanged, "short"),
               (std::uint32_t, friendSpCurrent, "ushort"))
    KV_ANCHOR(PlayerFriendSpChangeNotify)
};

class PlayerFetchFriendSpRequest : public DIYCommand {
    KV_MESSAGE(PlayerFetchFriendSpRequest, "game.net.friendNew.PlayerFetchFriendSpRequest",
               CommandCodeNewFriend::PLAYER_FETCH_FRIEND_SP_REQUEST)
    KV_ANCHOR(PlayerFetchFriendSpRequest)
};

class PlayerFetchFriendSpAnswer : public DIYCommand {
    KV_MESSAGE(PlayerFetchFriendSpAnswer, "game.net.friendNew.PlayerFetchFriendSpAnswer",
               CommandCodeNewFriend::PLAYER_FETCH_FRIEND_SP_ANSWER, (std::string, lastFetchTime, "string"),
               (std::uint32_t, fetchedSp, "ushort"), (bool, isLimit, "boolean"),
               (std::int32_t, fetchFriendSpTotal, "int"))
    KV_ANCHOR(PlayerFetchFriendSpAnswer)
};

class PlayerRobFriendSpRequest : public DIYCommand {
    KV_MESSAGE(PlayerRobFriendSpRequest, "game.net.friendNew.PlayerRobFriendSpRequest",
               CommandCodeNewFriend::PLAYER_ROB_FRIEND_SP_REQUEST, (std::string, robPlayerId, "string"))
    KV_ANCHOR(PlayerRobFriendSpRequest)
};

class PlayerRobedFriendSpCheckNotify : public DIYCommand {
    KV_MESSAGE(PlayerRobedFriendSpCheckNotify, "game.net.friendNew.PlayerRobedFriendSpCheckNotify",
               CommandCodeNewFriend::PLAYER_ROBED_FRIEND_SP_CHECK_NOTIFY,
               (std::vector<std::shared_ptr<RobFriendSpInfo>>, robInfo, "array(game.friendNew.RobFriendSpInfo)"))
    KV_ANCHOR(PlayerRobedFriendSpCheckNotify)
};

class PlayerRobFriendSpRefreshNotify : public DIYCommand {
    KV_MESSAGE(PlayerRobFriendSpRefreshNotify, "game.net.friendNew.PlayerRobFriendSpRefreshNotify",
               CommandCodeNewFriend::PLAYER_ROB_FRIEND_SP_REFRESH_NOTIFY, (std::int32_t, toNextRobFriSpTime, "int"))
    KV_ANCHOR(PlayerRobFriendSpRefreshNotify)
};

class PlayerRobFriendSpNotEnoughNotify : public DIYCommand {
    KV_MESSAGE(PlayerRobFriendSpNotEnoughNotify, "game.net.friendNew.PlayerRobFriendSpNotEnoughNotify",
               CommandCodeNewFriend::PLAYER_ROB_FRIEND_SP_NOT_ENOUGH_REQUEST, (std::string, robPlayerId, "string"),
               (std::uint32_t, friendSp, "ushort"))
    KV_ANCHOR(PlayerRobFriendSpNotEnoughNotify)
};

class PlayerRobFriendSpAnswer : public DIYCommand {
    KV_MESSAGE(PlayerRobFriendSpAnswer, "game.net.friendNew.PlayerRobFriendSpAnswer",
               CommandCodeNewFriend::PLAYER_ROB_FRIEND_SP_ANSWER, (std::string, robObjectId, "string"),
               (std::uint32_t, robFriendSp, "ushort"))
    KV_ANCHOR(PlayerRobFriendSpAnswer)
};

class PlayerPraiseFriendRequest : public DIYCommand {
    KV_MESSAGE(PlayerPraiseFriendRequest, "game.net.friendNew.PlayerPraiseFriendRequest",
               CommandCodeNewFriend::PLAYER_PRAISE_FRIEND_REQUEST, (std::string, praisePlayerId, "string"))
    KV_ANCHOR(PlayerPraiseFriendRequest)
};

class PlayerPraisedCheckNotify : public DIYCommand {
    KV_MESSAGE(PlayerPraisedCheckNotify, "game.net.friendNew.PlayerPraisedCheckNotify",
               CommandCodeNewFriend::PLAYER_PRAISED_CHECK_NOTIFY,
               (std::vector<std::shared_ptr<PraisedFriendInfo>>, praFriendInfos,
                "array(game.friendNew.PraisedFriendInfo)"))
    KV_ANCHOR(PlayerPraisedCheckNotify)
};

class PlayerPraiseFriendSpAnswer : public DIYCommand {
    KV_MESSAGE(PlayerPraiseFriendSpAnswer, "game.net.friendNew.PlayerPraiseFriendSpAnswer",
               CommandCodeNewFriend::PLAYER_PRAISE_FRIEND_ANSWER, (std::string, praiseObjectId, "string"),
               (std::uint32_t, praiseFriendSp, "ushort"))
    KV_ANCHOR(PlayerPraiseFriendSpAnswer)
};

class PlayerAcceptFriendOptRequest : public DIYCommand {
public:
    static constexpr std::int32_t ROB_FRIEND_SP = 1;
    static constexpr std::int32_t PRAISE_FRIEND = 2;

    KV_MESSAGE(PlayerAcceptFriendOptRequest, "game.net.friendNew.PlayerAcceptFriendOptRequest",
               CommandCodeNewFriend::PLAYER_ACCEPT_FRIEND_OPT_REQUEST, (std::uint32_t, optType, "ushort"),
               (std::string, acceptPlayerId, "string"))
    KV_ANCHOR(PlayerAcceptFriendOptRequest)
};

class PlayerFriendStatusResetNotify : public DIYCommand {
    KV_MESSAGE(PlayerFriendStatusResetNotify, "game.net.friendNew.PlayerFriendStatusResetNotify",
               CommandCodeNewFriend::PLAYER_FRIEND_STATUS_RESET_NOTIFY, (bool, resetFlg, "boolean"))
    KV_ANCHOR(PlayerFriendStatusResetNotify)
};

// Every message class of the package, for a feature that decodes them all.
const std::vector<CommandClass>& friendNewMessageClasses();
void registerFriendNewMessages(CommandSet& commands);

} // namespace kv::net::messages
