#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "server/WorldFeature.h"

namespace kv::world {

// The expedition tower (config/expeditionConfig.inf). Once the player's level reaches expeditionOpenLevel, and
// on every reset, each floor gets a target: a snapshot of another account's saved team whose power is nearest
// the player's (each account used once per tower), else a robot drawn from the account's own random stream.
// A fight (8961) is allowed only for the next floor: a battle of type 105 in which both sides start at the HP
// they carry (the dead stay out); the HP left is kept per hero type and a win beats the floor. A box (8966) is
// opened only for the next box of a beaten floor: its awardMacro pays expedition gold, gold and experience, and
// items drawn from its awardItems go to the bag. A reset (8968) is allowed while the day's resets (the table's,
// the VIP row's addExpeResetTime and those bought) are not used up: new targets, full HP. Every change is
// followed by the targets (8976), the progress and HP (8964) and the counters (1280); entry sends them too.
// State: {"day": d, "used": n, "bought": n, "pass": P, "award": A, "hp": {"<type>": ratio},
// "targetHp": {"<type>": ratio}, "targets": {"<floor>": snapshot}}.
class ExpeditionFeature : public WorldFeature {
public:
    static constexpr std::string_view NAME = "expedition";
    static constexpr std::int32_t BATTLE_TYPE = 105;
    static constexpr std::int32_t EXPEDITION_FORMATION = 10;
    // A source the gained-items pop-up leaves alone (1..20): the expedition's own award pop-up shows the box.
    // As a shown source (24, a gift) both pop-ups came up, one over the other.
    static constexpr std::int32_t FROM_EXPEDITION = 4;

    std::string_view name() const override { return NAME; }
    std::vector<net::CommandClass> requests() const override;
    void handle(WorldPlayer& player, const net::NetCommand& request) override;
    void enterWorld(WorldPlayer& player) override;
};

} // namespace kv::world
