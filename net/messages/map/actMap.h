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

// Messages of the game.net.actMap package.
namespace kv::net::messages {

// Command codes of the game.net.actMap module.
KV_COMMAND_CODES(CommandCodeActMap, "game.net.actMap", (ACT_MAP_INFO_CHECK_NOTIFY, 609), (PASS_ACT_MAP_REQUEST, 611),
                 (PASS_ACT_MAP_ANSWER, 612), (ACT_MAP_PASS_CHECK_NOTIFY, 613), (ACT_LEVEL_MAP_SELECT_REQUEST, 614),
                 (ACT_LEVEL_MAP_PASS_NOTIFY, 615), (FETCH_LEVELMAP_AWARD_REQUEST, 616),
                 (FETCH_LEVELMAP_AWARD_NOTIFY, 617), (ELITE_ACT_SELECT_REQUEST, 624),
                 (ELITE_ACT_BUY_TIMES_REQUEST, 625), (ELITE_ACT_INFO_CHECK_NOTIFY, 626), (ACT_MAP_FRIEND_NOTIFY, 627),
                 (ELITE_ACT_CLEAR_CD_REQUEST, 628), (EVERYDAY_PASS_ACT_NUM_NOTIFY, 629));

KV_MESSAGE_CLASS(ActMapInfoCheckNotify, "game.net.actMap.ActMapInfoCheckNotify",
                 CommandCodeActMap::ACT_MAP_INFO_CHECK_NOTIFY, (std::uint32_t, openAreaIndex, "ubyte"),
                 (std::uint32_t, openLevelMapIndex, "ubyte"), (std::uint32_t, openActMapIndex, "ubyte"),
                 (std::string, playerAtActMapCode, "string"));

KV_MESSAGE_CLASS(PassActMapRequest, "game.net.actMap.PassActMapRequest", CommandCodeActMap::PASS_ACT_MAP_REQUEST,
                 (std::string, actMapCode, "string"), (bool, costGold, "boolean"), (bool, fastPass, "boolean"));

KV_MESSAGE_CLASS(PassActMapAnswer, "game.net.actMap.PassActMapAnswer", CommandCodeActMap::PASS_ACT_MAP_ANSWER,
                 (std::string, actMapCode, "string"), (bool, isPassed, "boolean"), (bool, isNewPass, "boolean"));

KV_MESSAGE_CLASS(ActMapPassCheckNotify, "game.net.actMap.ActMapPassCheckNotify",
                 CommandCodeActMap::ACT_MAP_PASS_CHECK_NOTIFY, (std::string, playerAtActMapCode, "string"));

KV_MESSAGE_CLASS(ActLevelMapSelectRequest, "game.net.actMap.ActLevelMapSelectRequest",
                 CommandCodeActMap::ACT_LEVEL_MAP_SELECT_REQUEST, (std::uint32_t, areaIndex, "ubyte"),
                 (std::uint32_t, levelMapIndex, "ubyte"));

KV_MESSAGE_CLASS(ActLevelMapPassNotify, "game.net.actMap.ActLevelMapPassNotify",
                 CommandCodeActMap::ACT_LEVEL_MAP_PASS_NOTIFY, (std::string, levelMapCode, "string"));

KV_MESSAGE_CLASS(FetchLevelMapAwardRequest, "game.net.actMap.FetchLevelMapAwardRequest",
                 CommandCodeActMap::FETCH_LEVELMAP_AWARD_REQUEST, (std::string, levelMapCode, "string"));

KV_MESSAGE_CLASS(FetchLevleMapAwardNotify, "game.net.actMap.FetchLevleMapAwardNotify",
                 CommandCodeActMap::FETCH_LEVELMAP_AWARD_NOTIFY,
                 (std::vector<std::string>, fetchedLevelMaps, "array(string)"),
                 (std::vector<std::string>, canFetchLevelMaps, "array(string)"));

KV_MESSAGE_CLASS(EliteActSelectRequest, "game.net.actMap.EliteActSelectRequest",
                 CommandCodeActMap::ELITE_ACT_SELECT_REQUEST, (std::uint32_t, eliteAreaIndex, "ubyte"),
                 (std::uint32_t, eliteActIndex, "ubyte"), (bool, isClear, "boolean"),
                 (std::uint32_t, clearTime, "ubyte"));

KV_MESSAGE_CLASS(EliteActInfoCheckNotify, "game.net.actMap.EliteActInfoCheckNotify",
                 CommandCodeActMap::ELITE_ACT_INFO_CHECK_NOTIFY, (std::uint32_t, openEliteAreaIndex, "ubyte"),
                 (std::uint32_t, openEliteActIndex, "ubyte"), (std::string, openEliteActCode, "string"),
                 (std::string, atEliteActCode, "string"), (std::string, arrivedEliteActCode, "string"),
                 (std::vector<std::string>, fetchedEliteActs, "array(string)"));

KV_MESSAGE_CLASS(ActMapFriendsNotify, "game.net.actMap.ActMapFriendsNotify", CommandCodeActMap::ACT_MAP_FRIEND_NOTIFY,
                 (std::vector<std::shared_ptr<RemotePlayerInfo>>, friends,
                  "array(game.remotePlayer.RemotePlayerInfo)"));

KV_MESSAGE_CLASS(EliteActClearCdTimeRequest, "game.net.actMap.EliteActClearCdTimeRequest",
                 CommandCodeActMap::ELITE_ACT_CLEAR_CD_REQUEST, (std::uint32_t, eliteAreaIndex, "ubyte"),
                 (std::uint32_t, eliteActIndex, "ubyte"), (bool, isClear, "boolean"));

KV_MESSAGE_CLASS(EveryDayPassActNumNotify, "game.net.actMap.EveryDayPassActNumNotify",
                 CommandCodeActMap::EVERYDAY_PASS_ACT_NUM_NOTIFY, (std::uint32_t, everyDayPassActNum, "ubyte"));

// Every message class of the package, for a feature that decodes them all.
const std::vector<CommandClass>& actMapMessageClasses();
void registerActMapMessages(CommandSet& commands);

} // namespace kv::net::messages
