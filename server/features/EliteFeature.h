#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "server/WorldFeature.h"

namespace kv::world {

// The elite stages of the local world: one hard battle per level map that carries an "eliteAct". The stages
// open in table order: the first once its level map is reached in the campaign, each next one once the one
// before is beaten and its own level map is reached. A challenge (624, not a sweep) needs an open stage, the
// level map's player level, the stage's stamina, a daily attempt left on the stage ("maxTimes") and in the
// day's budget ("eliteActChallengeNum"), and no cooldown running; it is fought as an elite battle against the
// stage's three rows. A sweep needs a beaten stage, the VIP level of one or ten rounds, the stamina of every
// round and a sweep ticket per round ("clearSetting"): tickets from the bag first, the missing ones paid
// with money ("needMoney" each); every round drops the stage's "showItems" into the bag. 628 ends a stage's
// cooldown at the table's price for the day's n-th purchase. Every answer ends with the elite state (626),
// the day's counters (1280) and the cooldowns (1333); a refusal sends the state as it stands.
// State: {"beaten": [codes], "at": code, "day": days since the epoch, "used": {code: n}, "challenges": n,
// "cdBought": n, "cd": {code: end second}}.
class EliteFeature : public WorldFeature {
public:
    static constexpr std::string_view NAME = "elite";
    static constexpr std::int32_t ELITE_BATTLE_TYPE = 103;
    static constexpr std::int32_t FROM_CLEAR = 23;

    std::string_view name() const override { return NAME; }
    std::vector<net::CommandClass> requests() const override;
    void handle(WorldPlayer& player, const net::NetCommand& request) override;
    void enterWorld(WorldPlayer& player) override;
};

} // namespace kv::world
