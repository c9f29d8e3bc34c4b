#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "tools/world/WorldFeature.h"

namespace kv::world {

// The ranking lists over the world's player directory (6465 answered by 6466): by role level and by gold over
// every player, the arena list in ladder order (its robots included); the other kinds are kept by nobody here
// and answer empty. A list holds the top maxRankingSize (numberSetting's rankingSetting); the player's own
// place comes as selfRank when it fits the wire's signed byte (else 0, so no own row is added) with the own
// record always. The own places in every list go out at entry and with each answer (6467).
class RankingFeature : public WorldFeature {
public:
    static constexpr std::string_view NAME = "ranking";
    static constexpr std::int32_t MAX_SELF_RANK = 127;

    std::string_view name() const override { return NAME; }
    std::vector<net::CommandClass> requests() const override;
    void handle(WorldPlayer& player, const net::NetCommand& request) override;
    void enterWorld(WorldPlayer& player) override;
};

} // namespace kv::world
