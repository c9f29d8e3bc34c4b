/*
 * Declares the codes of the game.net.friendNew module and the 13 message classes that use them,
 * one code per class. The codes start at 1844, right after the last one in CommandCodeFriend,
 * 1843, so the two tables don't overlap. They have gaps and aren't listed in numeric order (1857
 * stands before 1849), so a new code has to be checked against the whole table, not just its last
 * entry. The list and register functions work as in the other packages.
 */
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

// The change is signed and the current amount unsigned, so a loss can be sent as, say, -5. Both
// members are 32 bits wide but declared as short and ushort, which hold -32768 to 32767 and 0 to
// 65535.
KV_MESSAGE_CLASS(PlayerFriendSpChangeNotify, "game.net.friendNew.PlayerFriendSpChangeNotify",
                 CommandCodeNewFriend::PLAYER_FRIEND_SP_CHANGE_NOTIFY, (std::int32_t, friendSpChanged, "short"),
                 (std::uint32_t, friendSpCurrent, "ushort"));

// Has no fields: the command code alone says what is asked.
KV_MESSAGE_CLASS(PlayerFetchFriendSpRequest, "game.net.friendNew.PlayerFetchFriendSpRequest",
                 CommandCodeNewFriend::PLAYER_FETCH_FRIEND_SP_REQUEST);

// fetchFriendSpTotal is an int, so it can go past 65535, the most that the ushort fetchedSp can
// express. lastFetchTime travels as text and needs parsing before any arithmetic.
KV_MESSAGE_CLASS(PlayerFetchFriendSpAnswer, "game.net.friendNew.PlayerFetchFriendSpAnswer",
                 CommandCodeNewFriend::PLAYER_FETCH_FRIEND_SP_ANSWER, (std::string, lastFetchTime, "string"),
                 (std::uint32_t, fetchedSp, "ushort"), (bool, isLimit, "boolean"),
                 (std::int32_t, fetchFriendSpTotal, "int"));

KV_MESSAGE_CLASS(PlayerRobFriendSpRequest, "game.net.friendNew.PlayerRobFriendSpRequest",
                 CommandCodeNewFriend::PLAYER_ROB_FRIEND_SP_REQUEST, (std::string, robPlayerId, "string"));

// Copies of robInfo share the same RobFriendSpInfo records, since only the pointers are copied.
KV_MESSAGE_CLASS(PlayerRobedFriendSpCheckNotify, "game.net.friendNew.PlayerRobedFriendSpCheckNotify",
                 CommandCodeNewFriend::PLAYER_ROBED_FRIEND_SP_CHECK_NOTIFY,
                 (std::vector<std::shared_ptr<RobFriendSpInfo>>, robInfo, "array(game.friendNew.RobFriendSpInfo)"));

KV_MESSAGE_CLASS(PlayerRobFriendSpRefreshNotify, "game.net.friendNew.PlayerRobFriendSpRefreshNotify",
                 CommandCodeNewFriend::PLAYER_ROB_FRIEND_SP_REFRESH_NOTIFY, (std::int32_t, toNextRobFriSpTime, "int"));

// Pairs with the constant that ends in REQUEST, code 1856, although the class is a Notify; search
// by the constant to find its uses.
KV_MESSAGE_CLASS(PlayerRobFriendSpNotEnoughNotify, "game.net.friendNew.PlayerRobFriendSpNotEnoughNotify",
                 CommandCodeNewFriend::PLAYER_ROB_FRIEND_SP_NOT_ENOUGH_REQUEST, (std::string, robPlayerId, "string"),
                 (std::uint32_t, friendSp, "ushort"));

KV_MESSAGE_CLASS(PlayerRobFriendSpAnswer, "game.net.friendNew.PlayerRobFriendSpAnswer",
                 CommandCodeNewFriend::PLAYER_ROB_FRIEND_SP_ANSWER, (std::string, robObjectId, "string"),
                 (std::uint32_t, robFriendSp, "ushort"));

KV_MESSAGE_CLASS(PlayerPraiseFriendRequest, "game.net.friendNew.PlayerPraiseFriendRequest",
                 CommandCodeNewFriend::PLAYER_PRAISE_FRIEND_REQUEST, (std::string, praisePlayerId, "string"));

KV_MESSAGE_CLASS(PlayerPraisedCheckNotify, "game.net.friendNew.PlayerPraisedCheckNotify",
                 CommandCodeNewFriend::PLAYER_PRAISED_CHECK_NOTIFY,
                 (std::vector<std::shared_ptr<PraisedFriendInfo>>, praFriendInfos,
                  "array(game.friendNew.PraisedFriendInfo)"));

// The class name has Sp in it but its constant, PLAYER_PRAISE_FRIEND_ANSWER, doesn't.
KV_MESSAGE_CLASS(PlayerPraiseFriendSpAnswer, "game.net.friendNew.PlayerPraiseFriendSpAnswer",
                 CommandCodeNewFriend::PLAYER_PRAISE_FRIEND_ANSWER, (std::string, praiseObjectId, "string"),
                 (std::uint32_t, praiseFriendSp, "ushort"));

// Written out as a class to make room for the two constants that give optType its values; one
// message thus serves both operations, told apart by optType.
class PlayerAcceptFriendOptRequest : public DIYCommand {
public:
    // These are signed while optType is unsigned. Both are positive, so a comparison converts them
    // unchanged: 2 still equals 2u. A negative constant would turn into a huge value and never
    // match a ushort.
    static constexpr std::int32_t ROB_FRIEND_SP = 1;
    static constexpr std::int32_t PRAISE_FRIEND = 2;

    KV_MESSAGE(PlayerAcceptFriendOptRequest, "game.net.friendNew.PlayerAcceptFriendOptRequest",
               CommandCodeNewFriend::PLAYER_ACCEPT_FRIEND_OPT_REQUEST, (std::uint32_t, optType, "ushort"),
               (std::string, acceptPlayerId, "string"))
    KV_ANCHOR(PlayerAcceptFriendOptRequest)
};

KV_MESSAGE_CLASS(PlayerFriendStatusResetNotify, "game.net.friendNew.PlayerFriendStatusResetNotify",
                 CommandCodeNewFriend::PLAYER_FRIEND_STATUS_RESET_NOTIFY, (bool, resetFlg, "boolean"));

// Every message class of the package, for a feature that decodes them all.
const std::vector<CommandClass>& friendNewMessageClasses();
// Adds this package only; the classes built on CommandCodeFriend are registered by their own
// functions.
void registerFriendNewMessages(CommandSet& commands);

} // namespace kv::net::messages
