#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "server/WorldFeature.h"

namespace kv::net::messages {
class PlayBattleNotify;
}

namespace kv::world {

// The hero challenge's floor tower (config/heroChallenge.inf). A fight (2304) is a battle of type 11 against the
// floor's monsters, allowed from the table's openLevel for floors 1 up to the highest cleared + 1 whose
// conditions hold while losses are left (failTimes plus those bought, less those lost today). A win clears the
// floor, earns one normal star for each entry of clearHpPercent that the heroes' HP left reaches and the special
// star when no hero fell, keeps the best of each, and on the floor's first clear only pays its winMacro (items,
// gold, experience) and a bonus-card draw; a loss counts against the day.
// Extra losses are sold for gold (2306) at the day's next price of buyTimesCosts. A star award (2308) is paid
// once, when the star total reaches it and its awardCondition holds. Every answer ends with the progress
// (2305), the awards fetched (2309), the clearers of each floor (2310, from a table all players share) and the
// two counters (1280); entry sends them too. Losses and purchases reset with each calendar day (UTC).
// State: {"day": d, "finished": [floors], "stars": {"<floor>": n}, "special": [floors], "fetched": [stars],
// "fails": n, "bought": n, "current": floor}.
class HeroChallengeFeature : public WorldFeature {
public:
    static constexpr std::string_view NAME = "heroChallenge";
    static constexpr std::int32_t BATTLE_TYPE = 11;
    static constexpr std::int32_t FROM_CHALLENGE = 24;

    std::string_view name() const override { return NAME; }
    std::vector<net::CommandClass> requests() const override;
    void handle(WorldPlayer& player, const net::NetCommand& request) override;
    void enterWorld(WorldPlayer& player) override;
    std::string_view schema() const override;

    // The share (0 to 100) of the player's side's hit points standing at the end of the battle.
    static std::int32_t hpLeftPercent(const net::messages::PlayBattleNotify& battle);
    // Whether a member of the player's side fell.
    static bool sideLost(const net::messages::PlayBattleNotify& battle);
};

} // namespace kv::world
