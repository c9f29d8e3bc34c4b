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
struct CommandCodeActMap {
    static constexpr std::int32_t ACT_MAP_INFO_CHECK_NOTIFY = 609;
    static constexpr std::int32_t PASS_ACT_MAP_REQUEST = 611;
    static constexpr std::int32_t PASS_ACT_MAP_ANSWER = 612;
    static constexpr std::int32_t ACT_MAP_PASS_CHECK_NOTIFY = 613;
    static constexpr std::int32_t ACT_LEVEL_MAP_SELECT_REQUEST = 614;
    static constexpr std::int32_t ACT_LEVEL_MAP_PASS_NOTIFY = 615;
    static constexpr std::int32_t FETCH_LEVELMAP_AWARD_REQUEST = 616;
    static constexpr std::int32_t FETCH_LEVELMAP_AWARD_NOTIFY = 617;
    static constexpr std::int32_t ELITE_ACT_SELECT_REQUEST = 624;
    static constexpr std::int32_t ELITE_ACT_BUY_TIMES_REQUEST = 625;
    static constexpr std::int32_t ELITE_ACT_INFO_CHECK_NOTIFY = 626;
    static constexpr std::int32_t ACT_MAP_FRIEND_NOTIFY = 627;
    static constexpr std::int32_t ELITE_ACT_CLEAR_CD_REQUEST = 628;
    static constexpr std::int32_t EVERYDAY_PASS_ACT_NUM_NOTIFY = 629;

    static constexpr std::array<CommandCodeEntry, 14> entries()
    {
        return {{
            {"ACT_MAP_INFO_CHECK_NOTIFY", ACT_MAP_INFO_CHECK_NOTIFY},
            {"PASS_ACT_MAP_REQUEST", PASS_ACT_MAP_REQUEST},
            {"PASS_ACT_MAP_ANSWER", PASS_ACT_MAP_ANSWER},
            {"ACT_MAP_PASS_CHECK_NOTIFY", ACT_MAP_PASS_CHECK_NOTIFY},
            {"ACT_LEVEL_MAP_SELECT_REQUEST", ACT_LEVEL_MAP_SELECT_REQUEST},
            {"ACT_LEVEL_MAP_PASS_NOTIFY", ACT_LEVEL_MAP_PASS_NOTIFY},
            {"FETCH_LEVELMAP_AWARD_REQUEST", FETCH_LEVELMAP_AWARD_REQUEST},
            {"FETCH_LEVELMAP_AWARD_NOTIFY", FETCH_LEVELMAP_AWARD_NOTIFY},
            {"ELITE_ACT_SELECT_REQUEST", ELITE_ACT_SELECT_REQUEST},
            {"ELITE_ACT_BUY_TIMES_REQUEST", ELITE_ACT_BUY_TIMES_REQUEST},
            {"ELITE_ACT_INFO_CHECK_NOTIFY", ELITE_ACT_INFO_CHECK_NOTIFY},
            {"ACT_MAP_FRIEND_NOTIFY", ACT_MAP_FRIEND_NOTIFY},
            {"ELITE_ACT_CLEAR_CD_REQUEST", ELITE_ACT_CLEAR_CD_REQUEST},
            {"EVERYDAY_PASS_ACT_NUM_NOTIFY", EVERYDAY_PASS_ACT_NUM_NOTIFY},
        }};
    }
};

class ActMapInfoCheckNotify : public DIYCommand {
public:
    std::uint32_t openAreaIndex = 0;
    std::uint32_t openLevelMapIndex = 0;
    std::uint32_t openActMapIndex = 0;
    std::string playerAtActMapCode;
    KV_MESSAGE(ActMapInfoCheckNotify, "game.net.actMap.ActMapInfoCheckNotify",
               CommandCodeActMap::ACT_MAP_INFO_CHECK_NOTIFY, KV_FIELD(openAreaIndex, "ubyte"),
               KV_FIELD(openLevelMapIndex, "ubyte"), KV_FIELD(openActMapIndex, "ubyte"),
               KV_FIELD(playerAtActMapCode, "string"))
    KV_ANCHOR(ActMapInfoCheckNotify)
};

class PassActMapRequest : public DIYCommand {
public:
    std::string actMapCode;
    bool costGold = false;
    bool fastPass = false;
    KV_MESSAGE(PassActMapRequest, "game.net.actMap.PassActMapRequest", CommandCodeActMap::PASS_ACT_MAP_REQUEST,
               KV_FIELD(actMapCode, "string"), KV_FIELD(costGold, "boolean"), KV_FIELD(fastPass, "boolean"))
    KV_ANCHOR(PassActMapRequest)
};

class PassActMapAnswer : public DIYCommand {
public:
    std::string actMapCode;
    bool isPassed = false;
    bool isNewPass = false;
    KV_MESSAGE(PassActMapAnswer, "game.net.actMap.PassActMapAnswer", CommandCodeActMap::PASS_ACT_MAP_ANSWER,
               KV_FIELD(actMapCode, "string"), KV_FIELD(isPassed, "boolean"), KV_FIELD(isNewPass, "boolean"))
    KV_ANCHOR(PassActMapAnswer)
};

class ActMapPassCheckNotify : public DIYCommand {
public:
    std::string playerAtActMapCode;
    KV_MESSAGE(ActMapPassCheckNotify, "game.net.actMap.ActMapPassCheckNotify",
               CommandCodeActMap::ACT_MAP_PASS_CHECK_NOTIFY, KV_FIELD(playerAtActMapCode, "string"))
    KV_ANCHOR(ActMapPassCheckNotify)
};

class ActLevelMapSelectRequest : public DIYCommand {
public:
    std::uint32_t areaIndex = 0;
    std::uint32_t levelMapIndex = 0;
    KV_MESSAGE(ActLevelMapSelectRequest, "game.net.actMap.ActLevelMapSelectRequest",
               CommandCodeActMap::ACT_LEVEL_MAP_SELECT_REQUEST, KV_FIELD(areaIndex, "ubyte"),
               KV_FIELD(levelMapIndex, "ubyte"))
    KV_ANCHOR(ActLevelMapSelectRequest)
};

class ActLevelMapPassNotify : public DIYCommand {
public:
    std::string levelMapCode;
    KV_MESSAGE(ActLevelMapPassNotify, "game.net.actMap.ActLevelMapPassNotify",
               CommandCodeActMap::ACT_LEVEL_MAP_PASS_NOTIFY, KV_FIELD(levelMapCode, "string"))
    KV_ANCHOR(ActLevelMapPassNotify)
};

class FetchLevelMapAwardRequest : public DIYCommand {
public:
    std::string levelMapCode;
    KV_MESSAGE(FetchLevelMapAwardRequest, "game.net.actMap.FetchLevelMapAwardRequest",
               CommandCodeActMap::FETCH_LEVELMAP_AWARD_REQUEST, KV_FIELD(levelMapCode, "string"))
    KV_ANCHOR(FetchLevelMapAwardRequest)
};

class FetchLevleMapAwardNotify : public DIYCommand {
public:
    std::vector<std::string> fetchedLevelMaps;
    std::vector<std::string> canFetchLevelMaps;
    KV_MESSAGE(FetchLevleMapAwardNotify, "game.net.actMap.FetchLevleMapAwardNotify",
               CommandCodeActMap::FETCH_LEVELMAP_AWARD_NOTIFY, KV_FIELD(fetchedLevelMaps, "array(string)"),
               KV_FIELD(canFetchLevelMaps, "array(string)"))
    KV_ANCHOR(FetchLevleMapAwardNotify)
};

class EliteActSelectRequest : public DIYCommand {
public:
    std::uint32_t eliteAreaIndex = 0;
    std::uint32_t eliteActIndex = 0;
    bool isClear = false;
    std::uint32_t clearTime = 0;
    KV_MESSAGE(EliteActSelectRequest, "game.net.actMap.EliteActSelectRequest",
               CommandCodeActMap::ELITE_ACT_SELECT_REQUEST, KV_FIELD(eliteAreaIndex, "ubyte"),
               KV_FIELD(eliteActIndex, "ubyte"), KV_FIELD(isClear, "boolean"), KV_FIELD(clearTime, "ubyte"))
    KV_ANCHOR(EliteActSelectRequest)
};

class EliteActInfoCheckNotify : public DIYCommand {
public:
    std::uint32_t openEliteAreaIndex = 0;
    std::uint32_t openEliteActIndex = 0;
    std::string openEliteActCode;
    std::string atEliteActCode;
    std::string arrivedEliteActCode;
    std::vector<std::string> fetchedEliteActs;
    KV_MESSAGE(EliteActInfoCheckNotify, "game.net.actMap.EliteActInfoCheckNotify",
               CommandCodeActMap::ELITE_ACT_INFO_CHECK_NOTIFY, KV_FIELD(openEliteAreaIndex, "ubyte"),
               KV_FIELD(openEliteActIndex, "ubyte"), KV_FIELD(openEliteActCode, "string"),
               KV_FIELD(atEliteActCode, "string"), KV_FIELD(arrivedEliteActCode, "string"),
               KV_FIELD(fetchedEliteActs, "array(string)"))
    KV_ANCHOR(EliteActInfoCheckNotify)
};

class ActMapFriendsNotify : public DIYCommand {
public:
    std::vector<std::shared_ptr<RemotePlayerInfo>> friends;
    KV_MESSAGE(ActMapFriendsNotify, "game.net.actMap.ActMapFriendsNotify", CommandCodeActMap::ACT_MAP_FRIEND_NOTIFY,
               KV_FIELD(friends, "array(game.remotePlayer.RemotePlayerInfo)"))
    KV_ANCHOR(ActMapFriendsNotify)
};

class EliteActClearCdTimeRequest : public DIYCommand {
public:
    std::uint32_t eliteAreaIndex = 0;
    std::uint32_t eliteActIndex = 0;
    bool isClear = false;
    KV_MESSAGE(EliteActClearCdTimeRequest, "game.net.actMap.EliteActClearCdTimeRequest",
               CommandCodeActMap::ELITE_ACT_CLEAR_CD_REQUEST, KV_FIELD(eliteAreaIndex, "ubyte"),
               KV_FIELD(eliteActIndex, "ubyte"), KV_FIELD(isClear, "boolean"))
    KV_ANCHOR(EliteActClearCdTimeRequest)
};

class EveryDayPassActNumNotify : public DIYCommand {
public:
    std::uint32_t everyDayPassActNum = 0;
    KV_MESSAGE(EveryDayPassActNumNotify, "game.net.actMap.EveryDayPassActNumNotify",
               CommandCodeActMap::EVERYDAY_PASS_ACT_NUM_NOTIFY, KV_FIELD(everyDayPassActNum, "ubyte"))
    KV_ANCHOR(EveryDayPassActNumNotify)
};

// Every message class of the package, for a feature that decodes them all.
const std::vector<CommandClass>& actMapMessageClasses();
void registerActMapMessages(CommandSet& commands);

} // namespace kv::net::messages
