#pragma once

#include "tools/world/WorldFeature.h"

namespace kv::world {

// The player's learned skills: the whole list on world entry, and upgrades paid with items of the player's bag,
// which the world takes out of it (an offer the bag does not hold is refused whole). Every item counted gives
// 10 experience; 100 experience make a level. A new player knows the demo charge and heal at level 1.
class SkillFeature : public WorldFeature {
public:
    static constexpr std::int32_t EXP_PER_ITEM = 10;
    static constexpr std::int32_t EXP_PER_LEVEL = 100;
    static constexpr std::int32_t MAX_LEVEL = 10;

    std::string_view name() const override { return "skills"; }
    std::vector<net::CommandClass> requests() const override;
    void handle(WorldPlayer& player, const net::NetCommand& request) override;
    void enterWorld(WorldPlayer& player) override;
};

} // namespace kv::world
