#pragma once

#include "server/WorldFeature.h"

namespace kv::world {

// The player's learned skills: the whole list on world entry, and upgrades fed with items of the player's bag.
// The served tables set the rule: a skill accepts the codes of its `upgradeItems`, each unit gives the item's
// `baseExp`, its `expLibId` says what each level needs, its `levelInfo` rows are its levels, and each unit
// costs its `goldLibId` entry at the skill's level in gold. An offer the skill refuses, the bag does not hold
// or the gold does not cover is refused whole; the answer always carries the skill as it stands. A new player
// knows the demo charge and heal at level 1.
class SkillFeature : public WorldFeature {
public:
    static constexpr std::string_view NAME = "skills";

    std::string_view name() const override { return NAME; }
    std::vector<net::CommandClass> requests() const override;
    void handle(WorldPlayer& player, const net::NetCommand& request) override;
    void enterWorld(WorldPlayer& player) override;
};

} // namespace kv::world
