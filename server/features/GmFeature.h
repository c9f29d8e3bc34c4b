#pragma once

#include <string>

#include "server/WorldFeature.h"

namespace kv::world {

// GM command lines of the local world, answered only for the game masters: the accounts the world's file
// gmAccounts.json ({"gameMasters": {name: credential}}, beside the served content) or its configuration
// (gameMasters) lists, logged in with their credential (WorldSession), in every build. Those accounts are marked with
// the player variable "$isGM" on world entry, which gives them the client's console. Other accounts' lines are refused
// with an answer, so a client still gets one. Carried out: "fight" (BattleFeature), "gold N" (adds gold), "help"; the
// lines the GM console carries out itself and also sends
// ("plot", "showUI", "closeUI", "client") are acknowledged; any other line answers that the command is unknown.
class GmFeature : public WorldFeature {
public:
    static constexpr std::string_view NAME = "gm";

    std::string_view name() const override { return NAME; }
    std::vector<net::CommandClass> requests() const override;
    void handle(WorldPlayer& player, const net::NetCommand& request) override;
    void enterWorld(WorldPlayer& player) override;

    static bool isGameMaster(const WorldPlayer& player);
};

} // namespace kv::world
