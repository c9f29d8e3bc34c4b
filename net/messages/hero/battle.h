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

// Messages of the game.net.battle package.
namespace kv::net::messages {

// Command codes of the game.net.battle module.
KV_COMMAND_CODES(CommandCodeBattle, "game.net.battle", (PLAY_BATTLE_NOTIFY, 513), (BATTLE_ATTACK_PLAYER_REQ, 514),
                 (LIST_BATTLE_PLAYER_REQ, 516), (LIST_BATTLE_PLAYER_NOTIFY, 517), (PLAYER_WAR_VIEW_REQUEST, 519),
                 (PLAYER_WAR_VIEW_ANSWER, 520), (BATTLE_BONUS_TIMES_CHECK_NOTIFY, 529), (VIEW_BATTLE_BONUS_REQ, 530),
                 (VIEW_BATTLE_BONUS_ANW, 531), (GET_BATTLE_BONUS_REQ, 532), (GET_BATTLE_BONUS_ANW, 533),
                 (GET_LOSE_BONUS_REQUEST, 534));

// No battle a real server records comes near this many steps; a longer record is refused while decoding.
inline constexpr std::int32_t MAX_BATTLE_STEPS = 20000;
using BattleSteps = CappedVector<std::shared_ptr<BattlePointInfo>, MAX_BATTLE_STEPS>;

class PlayBattleNotify : public DIYCommand {
public:
    // Not on the wire: set by the battle feature on battles it builds from its own configuration.
    bool _isconfigBa = false;

    // The battle from its configuration form (a recorded battle's JSON, or the battle configuration). Null,
    // with a logged line, when the config is not an object or lacks an object "leftTeam" or "rightTeam".
    // Reads only the keys of the configuration form; "awardItems" goes to awardItemMap.
    static std::shared_ptr<PlayBattleNotify> createFromConfig(const rapidjson::Value& config);

    KV_MESSAGE(PlayBattleNotify, "game.net.battle.PlayBattleNotify", CommandCodeBattle::PLAY_BATTLE_NOTIFY,
               (std::string, battleID, "string"), (std::uint32_t, battleType, "ubyte"), (bool, battleWin, "boolean"),
               (std::int32_t, exp, "int"), (std::int32_t, gold, "int"),
               (KeyedMap<std::uint32_t>, awardItemMap, "map(string,ubyte)"),
               (KeyedMap<std::string>, awardHpItems, "map(ubyte,string)"), (std::string, fixBattleId, "string"),
               (std::shared_ptr<BattleTeamInfo>, leftTeam, "game.battle.battleInfo.BattleTeamInfo"),
               (std::shared_ptr<BattleTeamInfo>, rightTeam, "game.battle.battleInfo.BattleTeamInfo"),
               (BattleSteps, battleInfo, "array(game.battle.battleInfo.BattlePointInfo)"),
               (std::string, traceInfo, "string"))
    KV_ANCHOR(PlayBattleNotify)
};

KV_MESSAGE_CLASS(BattleAttackPlayerRequest, "game.net.battle.BattleAttackPlayerRequest",
                 CommandCodeBattle::BATTLE_ATTACK_PLAYER_REQ, (std::string, playerId, "string"));

KV_MESSAGE_CLASS(ListBattlePlayerReq, "game.net.battle.ListBattlePlayerReq", CommandCodeBattle::LIST_BATTLE_PLAYER_REQ);

KV_MESSAGE_CLASS(ListBattlePlayerNotify, "game.net.battle.ListBattlePlayerNotify",
                 CommandCodeBattle::LIST_BATTLE_PLAYER_NOTIFY,
                 (std::vector<std::shared_ptr<RemotePlayerInfo>>, players,
                  "array(game.remotePlayer.RemotePlayerInfo)"));

KV_MESSAGE_CLASS(PlayerWarViewRequest, "game.net.battle.PlayerWarViewRequest",
                 CommandCodeBattle::PLAYER_WAR_VIEW_REQUEST, (std::string, warId, "string"));

KV_MESSAGE_CLASS(PlayerWarViewAnswer, "game.net.battle.PlayerWarViewAnswer", CommandCodeBattle::PLAYER_WAR_VIEW_ANSWER,
                 (std::string, warId, "string"), (std::string, warInfo, "string"));

// Every message class of the package, for a feature that decodes them all.
const std::vector<CommandClass>& battleMessageClasses();
void registerBattleMessages(CommandSet& commands);

} // namespace kv::net::messages
