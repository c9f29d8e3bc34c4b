#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "server/WorldFeature.h"
#include "server/features/CampaignProgress.h"

namespace kv::net::messages {
class GM_CommandAnswer;
class PlayBattleNotify;
} // namespace kv::net::messages

namespace kv::world {

// Battles of the local world. A campaign stage (CampaignFeature decides whether it is fought) and the GM
// command "fight [type]" (GmFeature; a campaign stage by default) resolve a battle of
// the player and the heroes of the default formation against the demo monsters in waves; the battle goes out
// first, then the answer. A battle pays its gold and experience; a win raises the heroes' experience (up to
// their caps) and earns one bonus-card draw. The last battle is kept per account and replayed as a stored war
// on request. The bonus cards: a view lists three prizes; a pick spends a draw and wins one of the three.
// A stage the campaign table marks as a boss stage is fought as its boss battle (a challenge with prizes on the
// enemy's bar), and heroes' growth pushes the combat power.
// State: {"battles": count, "lastWar": record, "bonusTimes": draws,
// "bonusDrawn": count, "bonusWon": [item codes]}.
class BattleFeature : public WorldFeature {
public:
    static constexpr std::string_view NAME = "battle";

    std::string_view name() const override { return NAME; }
    std::vector<net::CommandClass> requests() const override;
    void handle(WorldPlayer& player, const net::NetCommand& request) override;
    void enterWorld(WorldPlayer& player) override;
    // The battle type of a fight: a campaign stage, whose result screen shows the heroes' experience.
    static constexpr std::int32_t FIGHT_BATTLE_TYPE = 12;
    // Resolves the player's next battle of `battleType` and keeps it; sends `answer`, the battle, then what the
    // battle gave.
    static void fight(WorldPlayer& player, std::int32_t battleType, net::messages::GM_CommandAnswer& answer);
    // The same battle for a feature that fights for its own ends (a rob): resolved, kept, sent and settled.
    static std::shared_ptr<net::messages::PlayBattleNotify> fightFor(WorldPlayer& player, std::int32_t battleType);
    // The prizes a bonus view offers.
    static std::vector<std::string> bonusItems(const ContentFolder& content);

    // A campaign stage's battle against its monsters, kept as the last war and sent; a loss carries
    // `loseRate` of the stage's gains. settleStage pays it after the pass answer.
    struct StageBattle {
        std::shared_ptr<net::messages::PlayBattleNotify> war;
        std::optional<std::int32_t> draws;
    };
    static StageBattle fightStage(WorldPlayer& player, const CampaignStage& stage, double loseRate);
    static void settleStage(WorldPlayer& player, const StageBattle& battle);
};

} // namespace kv::world
