#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "game/misc/FeatureGate.h"

namespace kv::hud {

// The gates of the features the HUD opens. The town's buildings, the head panel, the right menu, the function
// bar and the left column ask these, so a feature reached from two of them opens or is refused alike.
class HudGates {
public:
    HudGates() = delete;

    static game::FeatureGate task();
    static game::FeatureGate soul();
    static game::FeatureGate hero();
    static game::FeatureGate arena();
    static game::FeatureGate gem();
    static game::FeatureGate loginBonus();
    // A town building's gate by its feature code; nullopt for a code that is not a building.
    static std::optional<game::FeatureGate> ofBuilding(std::string_view code);
};

} // namespace kv::hud
