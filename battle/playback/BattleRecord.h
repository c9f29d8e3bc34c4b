#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include <rapidjson/fwd.h>

#include "net/messages/hero/battle.h"

namespace kv::net::messages {
class LocalPlayerInfo;
}

namespace kv::battle {

using net::messages::BattleMemberInfo;
using net::messages::BattlePointInfo;
using net::messages::BattlePointSkillInfo;
using net::messages::BattlePointSkillTargetInfo;
using net::messages::BattlePointType;
using net::messages::BattleTeamInfo;
using net::messages::PlayBattleNotify;

// The battle feature's side of the battle record: the configuration form with the local player's
// placeholders, the checks before a record is played and the team queries.
class BattleRecord {
public:
    // More steps than any real battle has (the server's resolver stops after a few dozen rounds); every step
    // costs a frame of playback, so a longer record is refused, from the wire (while decoding) and from the
    // configuration.
    static constexpr std::size_t MAX_STEPS = net::messages::MAX_BATTLE_STEPS;

    BattleRecord() = delete;

    // PlayBattleNotify::createFromConfig plus the local player: "%playerName%" and "%playerId%" in member ids,
    // names, role ids and step actors; a member "sex" of -1 takes the player's sex; a team named
    // "%playerName%" shows the player's head. Null when the configuration is not a battle (logged).
    static std::shared_ptr<PlayBattleNotify> createFromConfig(const rapidjson::Value& config,
                                                              const net::messages::LocalPlayerInfo* player);
    // Parses a stored battle's JSON text; null (logged, never thrown) for text that is not JSON or no battle.
    static std::shared_ptr<PlayBattleNotify> createFromJSON(std::string_view json,
                                                            const net::messages::LocalPlayerInfo* player);
    // The text with the client's templates expanded in one pass (the local player's name and id, the server's
    // and the player's variables); without a player it is left as it is.
    static std::string getSwitchString(std::string text, const net::messages::LocalPlayerInfo* player);

    // A record can be played: both teams are there and it has at most MAX_STEPS steps. `why` says what is
    // wrong.
    static bool validate(const PlayBattleNotify& record, std::string* why = nullptr);

    // The first member of the team whose role type is PLAYER, or null.
    static std::shared_ptr<BattleMemberInfo> getPlayerMemberInfo(const BattleTeamInfo& team);
};

} // namespace kv::battle
