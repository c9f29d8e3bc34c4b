#pragma once

#include "tools/world/WorldFeature.h"

namespace kv::world {

// What the main scene's panels ask of the world: the daily stamina fetch, the acknowledgement of a friend's
// praise or raid, and the scrolling announcements that greet a player entering the world.
class HudFeature : public WorldFeature {
public:
    static constexpr std::int32_t FETCHED_SP = 12;
    static constexpr std::int32_t SCROLL_SYSTEM = 109;

    std::string_view name() const override { return "hud"; }
    std::vector<net::CommandClass> requests() const override;
    void handle(WorldPlayer& player, const net::NetCommand& request) override;
    void enterWorld(WorldPlayer& player) override;
};

} // namespace kv::world
