#pragma once

#include "tools/world/WorldFeature.h"

namespace kv::world {

// Battles of the local world. A GM command "fight" (the console's, or a test's) resolves a campaign battle of
// the player and the heroes of the default formation against the demo monsters in waves and pushes it as the
// battle notification; a win pays its gold and experience, raises the heroes' experience (up to their caps)
// and earns one bonus-card draw. The last battle is kept per account and replayed as a stored war on request.
// The bonus cards: a view lists three prizes; a pick spends a draw and wins one of the three.
// State: {"battles": count, "lastWar": record, "bonusTimes": draws, "bonusWon": [item codes]}.
class BattleFeature : public WorldFeature {
public:
    static constexpr std::string_view NAME = "battle";

    std::string_view name() const override { return NAME; }
    std::vector<net::CommandClass> requests() const override;
    void handle(WorldPlayer& player, const net::NetCommand& request) override;
    void enterWorld(WorldPlayer& player) override;
    // The battle type of a fight: a campaign stage, whose result screen shows the heroes' experience.
    static constexpr std::int32_t FIGHT_BATTLE_TYPE = 12;
    // The prizes a bonus view offers.
    static std::vector<std::string> bonusItems(const std::filesystem::path& content);
};

} // namespace kv::world
