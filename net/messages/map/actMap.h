#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "net/DIYCommand.h"
#include "net/messages/Anchor.h"
#include "net/messages/CommandCodeEntry.h"
#include "net/messages/records/remotePlayer.h"

namespace kv::net {
class CommandSet;
struct CommandClass;
} // namespace kv::net

// Messages of the game.net.actMap package.
namespace kv::net::messages {

// Command codes of the game.net.actMap module.
KV_COMMAND_CODES(CommandCodeActMap, "game.net.actMap", (ACT_MAP_INFO_CHECK_NOTIFY, 609), (PASS_ACT_MAP_REQUEST, 611),
                 (PASS_ACT_MAP_ANSWER, 612), (ACT_MAP_PASS_CHECK_NOTIFY, 613), (ACT_LEVEL_MAP_SELECT_REQUEST, 614),
                 (ACT_LEVEL_MAP_PASS_NOTIFY, 615), (FETCH_LEVELMAP_AWARD_REQUEST, 616),
                 (FETCH_LEVELMAP_AWARD_NOTIFY, 617), (ELITE_ACT_SELECT_REQUEST, 624),
                 (ELITE_ACT_BUY_TIMES_REQUEST, 625), (ELITE_ACT_INFO_CHECK_NOTIFY, 626), (ACT_MAP_FRIEND_NOTIFY, 627),
                 (ELITE_ACT_CLEAR_CD_REQUEST, 628), (EVERYDAY_PASS_ACT_NUM_NOTIFY, 629));

class ActMapInfoCheckNotify : public DIYCommand {
    KV_MESSAGE(ActMapInfoCheckNotify, "game.net.actMap.ActMapInfoCheckNotify",
               CommandCodeActMap::ACT_MAP_INFO_CHECK_NOTIFY, (std::uint32_t, openAreaIndex, "ubyte"),
               (std::uint32_t, openLevelMapIndex, "ubyte"), (std::uint32_t, openActMapIndex, "ubyte"),
               (std::string, playerAtActMapCode, "string"))
    KV_ANCHOR(ActMapInfoCheckNotify)
};

class PassActMapRequest : public DIYCommand {
    KV_MESSAGE(PassActMapRequest, "game.net.actMap.PassActMapRequest", CommandCodeActMap::PASS_ACT_MAP_REQUEST,
               (std::string, actMapCode, "string"), (bool, costGold, "boolean"), (bool, fastPass, "boolean"))
    KV_ANCHOR(PassActMapRequest)
};

class PassActMapAnswer : public DIYCommand {
    KV_MESSAGE(PassActMapAnswer, "game.net.actMap.PassActMapAnswer", CommandCodeActMap::PASS_ACT_MAP_ANSWER,
               (std::string, actMapCode, "string"), (bool, isPassed, "boolean"), (bool, isNewPass, "boolean"))
    KV_ANCHOR(PassActMapAnswer)
};

class ActMapPassCheckNotify : public DIYCommand {
    KV_MESSAGE(ActMapPassCheckNotify, "game.net.actMap.ActMapPassCheckNotify",
               CommandCodeActMap::ACT_MAP_PASS_CHECK_NOTIFY, (std::string, playerAtActMapCode, "string"))
    KV_ANCHOR(ActMapPassCheckNotify)
};

class ActLevelMapSelectRequest : public DIYCommand {
    KV_MESSAGE(ActLevelMapSelectRequest, "game.net.actMap.ActLevelMapSelectRequest",
               CommandCodeActMap::ACT_LEVEL_MAP_SELECT_REQUEST, (std::uint32_t, areaIndex, "ubyte"),
               (std::uint32_t, levelMapIndex, "ubyte"))
    KV_ANCHOR(ActLevelMapSelectRequest)
};

class ActLevelMapPassNotify : public DIYCommand {
    KV_MESSAGE(ActLevelMapPassNotify, "game.net.actMap.ActLevelMapPassNotify",
               CommandCodeActMap::ACT_LEVEL_MAP_PASS_NOTIFY, (std::string, levelMapCode, "string"))
    KV_ANCHOR(ActLevelMapPassNotify)
};

class FetchLevelMapAwardRequest : public DIYCommand {
    KV_MESSAGE(FetchLevelMapAwardRequest, "game.net.actMap.FetchLevelMapAwardRequest",
               CommandCodeActMap::FETCH_LEVELMAP_AWARD_REQUEST, (std::string, levelMapCode, "string"))
    KV_ANCHOR(FetchLevelMapAwardRequest)
};

class FetchLevleMapAwardNotify : public DIYCommand {
    KV_MESSAGE(FetchLevleMapAwardNotify, "game.net.actMap.FetchLevleMapAwardNotify",
               CommandCodeActMap::FETCH_LEVELMAP_AWARD_NOTIFY,
               (std::vector<std::string>, fetchedLevelMaps, "array(string)"),
               (std::vector<std::string>, canFetchLevelMaps, "array(string)"))
    KV_ANCHOR(FetchLevleMapAwardNotify)
};

class EliteActSelectRequest : public DIYCommand {
    KV_MESSAGE(EliteActSelectRequest, "game.net.actMap.EliteActSelectRequest",
               CommandCodeActMap::ELITE_ACT_SELECT_REQUEST, (std::uint32_t, eliteAreaIndex, "ubyte"),
               (std::uint32_t, eliteActIndex, "ubyte"), (bool, isClear, "boolean"), (std::uint32_t, clearTime, "ubyte"))
    KV_ANCHOR(EliteActSelectRequest)
};

class EliteActInfoCheckNotify : public DIYCommand {
    KV_MESSAGE(EliteActInfoCheckNotify, "game.net.actMap.EliteActInfoCheckNotify",
               CommandCodeActMap::ELITE_ACT_INFO_CHECK_NOTIFY, (std::uint32_t, openEliteAreaIndex, "ubyte"),
               (std::uint32_t, openEliteActIndex, "ubyte"), (std::string, openEliteActCode, "string"),
               (std::string, atEliteActCode, "string"), (std::string, arrivedEliteActCode, "string"),
               (std::vector<std::string>, fetchedEliteActs, "array(string)"))
    KV_ANCHOR(EliteActInfoCheckNotify)
};

class ActMapFriendsNotify : public DIYCommand {
    KV_MESSAGE(ActMapFriendsNotify, "game.net.actMap.ActMapFriendsNotify", CommandCodeActMap::ACT_MAP_FRIEND_NOTIFY,
               (std::vector<std::shared_ptr<RemotePlayerInfo>>, friends, "array(game.remotePlayer.RemotePlayerInfo)"))
    KV_ANCHOR(ActMapFriendsNotify)
};

class EliteActClearCdTimeRequest : public DIYCommand {
    KV_MESSAGE(EliteActClearCdTimeRequest, "game.net.actMap.EliteActClearCdTimeRequest",
               CommandCodeActMap::ELITE_ACT_CLEAR_CD_REQUEST, (std::uint32_t, eliteAreaIndex, "ubyte"),
               (std::uint32_t, eliteActIndex, "ubyte"), (bool, isClear, "boolean"))
    KV_ANCHOR(EliteActClearCdTimeRequest)
};

class EveryDayPassActNumNotify : public DIYCommand {
    KV_MESSAGE(EveryDayPassActNumNotify, "game.net.actMap.EveryDayPassActNumNotify",
               CommandCodeActMap::EVERYDAY_PASS_ACT_NUM_NOTIFY, (std::uint32_t, everyDayPassActNum, "ubyte"))
    KV_ANCHOR(EveryDayPassActNumNotify)
};

// Every message class of the package, for a feature that decodes them all.
const std::vector<CommandClass>& actMapMessageClasses();
void registerActMapMessages(CommandSet& commands);

} // namespace kv::net::messages
