#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <rapidjson/fwd.h>

#include "net/DIYCommand.h"
#include "net/KeyedMap.h"
#include "net/messages/Anchor.h"
#include "net/messages/CommandCodeEntry.h"
#include "net/messages/records/battleInfo.h"
#include "net/messages/records/remotePlayer.h"

namespace kv::net {
class CommandSet;
struct CommandClass;
} // namespace kv::net

// Messages of the game.net.battle package.
namespace kv::net::messages {

// Command codes of the game.net.battle module.
struct CommandCodeBattle {
    static constexpr std::int32_t PLAY_BATTLE_NOTIFY = 513;
    static constexpr std::int32_t BATTLE_ATTACK_PLAYER_REQ = 514;
    static constexpr std::int32_t LIST_BATTLE_PLAYER_REQ = 516;
    static constexpr std::int32_t LIST_BATTLE_PLAYER_NOTIFY = 517;
    static constexpr std::int32_t PLAYER_WAR_VIEW_REQUEST = 519;
    static constexpr std::int32_t PLAYER_WAR_VIEW_ANSWER = 520;
    static constexpr std::int32_t BATTLE_BONUS_TIMES_CHECK_NOTIFY = 529;
    static constexpr std::int32_t VIEW_BATTLE_BONUS_REQ = 530;
    static constexpr std::int32_t VIEW_BATTLE_BONUS_ANW = 531;
    static constexpr std::int32_t GET_BATTLE_BONUS_REQ = 532;
    static constexpr std::int32_t GET_BATTLE_BONUS_ANW = 533;
    static constexpr std::int32_t GET_LOSE_BONUS_REQUEST = 534;

    static constexpr std::array<CommandCodeEntry, 12> entries()
    {
        return {{
            {"PLAY_BATTLE_NOTIFY", PLAY_BATTLE_NOTIFY},
            {"BATTLE_ATTACK_PLAYER_REQ", BATTLE_ATTACK_PLAYER_REQ},
            {"LIST_BATTLE_PLAYER_REQ", LIST_BATTLE_PLAYER_REQ},
            {"LIST_BATTLE_PLAYER_NOTIFY", LIST_BATTLE_PLAYER_NOTIFY},
            {"PLAYER_WAR_VIEW_REQUEST", PLAYER_WAR_VIEW_REQUEST},
            {"PLAYER_WAR_VIEW_ANSWER", PLAYER_WAR_VIEW_ANSWER},
            {"BATTLE_BONUS_TIMES_CHECK_NOTIFY", BATTLE_BONUS_TIMES_CHECK_NOTIFY},
            {"VIEW_BATTLE_BONUS_REQ", VIEW_BATTLE_BONUS_REQ},
            {"VIEW_BATTLE_BONUS_ANW", VIEW_BATTLE_BONUS_ANW},
            {"GET_BATTLE_BONUS_REQ", GET_BATTLE_BONUS_REQ},
            {"GET_BATTLE_BONUS_ANW", GET_BATTLE_BONUS_ANW},
            {"GET_LOSE_BONUS_REQUEST", GET_LOSE_BONUS_REQUEST},
        }};
    }
};

class PlayBattleNotify : public DIYCommand {
public:
    std::string battleID;
    std::uint32_t battleType = 0;
    bool battleWin = false;
    std::int32_t exp = 0;
    std::int32_t gold = 0;
    KeyedMap<std::uint32_t> awardItemMap;
    KeyedMap<std::string> awardHpItems;
    std::string fixBattleId;
    std::shared_ptr<BattleTeamInfo> leftTeam;
    std::shared_ptr<BattleTeamInfo> rightTeam;
    std::vector<std::shared_ptr<BattlePointInfo>> battleInfo;
    std::string traceInfo;
    // Not on the wire: set by the battle feature on battles it builds from its own configuration.
    bool _isconfigBa = false;

    // The battle from its configuration form (a recorded battle's JSON, or the battle configuration). Null,
    // with a logged line, when the config is not an object or lacks an object "leftTeam" or "rightTeam".
    // Reads only the keys of the configuration form; "awardItems" goes to awardItemMap.
    static std::shared_ptr<PlayBattleNotify> createFromConfig(const rapidjson::Value& config);

    KV_MESSAGE(PlayBattleNotify, "game.net.battle.PlayBattleNotify", CommandCodeBattle::PLAY_BATTLE_NOTIFY,
               KV_FIELD(battleID, "string"), KV_FIELD(battleType, "ubyte"), KV_FIELD(battleWin, "boolean"),
               KV_FIELD(exp, "int"), KV_FIELD(gold, "int"), KV_FIELD(awardItemMap, "map(string,ubyte)"),
               KV_FIELD(awardHpItems, "map(ubyte,string)"), KV_FIELD(fixBattleId, "string"),
               KV_FIELD(leftTeam, "game.battle.battleInfo.BattleTeamInfo"),
               KV_FIELD(rightTeam, "game.battle.battleInfo.BattleTeamInfo"),
               KV_FIELD(battleInfo, "array(game.battle.battleInfo.BattlePointInfo)"), KV_FIELD(traceInfo, "string"))
    KV_ANCHOR(PlayBattleNotify)
};

class BattleAttackPlayerRequest : public DIYCommand {
public:
    std::string playerId;
    KV_MESSAGE(BattleAttackPlayerRequest, "game.net.battle.BattleAttackPlayerRequest",
               CommandCodeBattle::BATTLE_ATTACK_PLAYER_REQ, KV_FIELD(playerId, "string"))
    KV_ANCHOR(BattleAttackPlayerRequest)
};

class ListBattlePlayerReq : public DIYCommand {
public:
    KV_MESSAGE(ListBattlePlayerReq, "game.net.battle.ListBattlePlayerReq", CommandCodeBattle::LIST_BATTLE_PLAYER_REQ)
    KV_ANCHOR(ListBattlePlayerReq)
};

class ListBattlePlayerNotify : public DIYCommand {
public:
    std::vector<std::shared_ptr<RemotePlayerInfo>> players;
    KV_MESSAGE(ListBattlePlayerNotify, "game.net.battle.ListBattlePlayerNotify",
               CommandCodeBattle::LIST_BATTLE_PLAYER_NOTIFY,
               KV_FIELD(players, "array(game.remotePlayer.RemotePlayerInfo)"))
    KV_ANCHOR(ListBattlePlayerNotify)
};

class PlayerWarViewRequest : public DIYCommand {
public:
    std::string warId;
    KV_MESSAGE(PlayerWarViewRequest, "game.net.battle.PlayerWarViewRequest", CommandCodeBattle::PLAYER_WAR_VIEW_REQUEST,
               KV_FIELD(warId, "string"))
    KV_ANCHOR(PlayerWarViewRequest)
};

class PlayerWarViewAnswer : public DIYCommand {
public:
    std::string warId;
    std::string warInfo;
    KV_MESSAGE(PlayerWarViewAnswer, "game.net.battle.PlayerWarViewAnswer", CommandCodeBattle::PLAYER_WAR_VIEW_ANSWER,
               KV_FIELD(warId, "string"), KV_FIELD(warInfo, "string"))
    KV_ANCHOR(PlayerWarViewAnswer)
};

// Every message class of the package, for a feature that decodes them all.
const std::vector<CommandClass>& battleMessageClasses();
void registerBattleMessages(CommandSet& commands);

} // namespace kv::net::messages
