#pragma once

#include <memory>
#include <string>

#include <rapidjson/document.h>

#include "net/messages/hero/battle.h"
#include "tools/world/WorldFeature.h"

namespace kv::net::messages {
class PassActMapRequest;
}

namespace kv::world {

// Battles of the local world. The GM command "fight" (GmFeature) resolves a battle of the
// player's team against the demo monsters in waves and pushes it as the battle notification; the last battle
// is kept per account and replayed as a stored war on request. A campaign stage's pass request (the campaign
// map is not in the world yet: any stage code) is fought by the player's default formation; the battle goes
// out first, then the pass answer, and the record gains the battle's experience and gold.
// State: {"battles": count, "lastWar": record, "passed": [stage codes won]}.
class BattleFeature : public WorldFeature {
public:
    static constexpr std::string_view NAME = "battle";

    std::string_view name() const override { return NAME; }
    std::vector<net::CommandClass> requests() const override;
    void handle(WorldPlayer& player, const net::NetCommand& request) override;
    // Resolves the player's next battle and keeps it; `result` is the GM answer, the notification goes after it.
    static std::shared_ptr<net::messages::PlayBattleNotify> fight(WorldPlayer& player, std::string& result);

private:
    static void passStage(WorldPlayer& player, rapidjson::Document& state,
                          const net::messages::PassActMapRequest& request);
};

} // namespace kv::world
