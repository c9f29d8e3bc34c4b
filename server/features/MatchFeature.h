#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "server/WorldFeature.h"

namespace kv::net::messages {
class RemotePlayerInfo;
}

namespace kv::world {

// PvP matches of the local world. The world's opponents are computer players drawn from a fixed roster around the
// player's level: four of them at a time, pushed at world entry, after each match and on a paid refresh. An
// attack costs match stamina and is a battle the world resolves (a normal battle against the opponent, whose
// win pays gold and experience); match stamina is bought for gold, at the configured prices, a limited number
// of times a day. A new player starts with full match stamina.
// State: {"started": true, "refreshes": count, "battles": count, "buyDay": day number, "buys": count that day}.
class MatchFeature : public WorldFeature {
public:
    static constexpr std::string_view NAME = "match";
    static constexpr std::int32_t MATCH_BATTLE_TYPE = 0;
    static constexpr std::string_view BUY_MATCH_SP_FLAG = "$buyMatchSp";

    std::string_view name() const override { return NAME; }
    std::vector<net::CommandClass> requests() const override;
    void handle(WorldPlayer& player, const net::NetCommand& request) override;
    void enterWorld(WorldPlayer& player) override;

    // The four opponents of the player's `refreshes`-th list.
    static std::vector<net::messages::RemotePlayerInfo> opponents(std::int32_t playerLevel, std::int32_t refreshes);
};

} // namespace kv::world
