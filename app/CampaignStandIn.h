#pragma once

#include <string_view>

namespace kv::app {

// The campaign map is not in the game yet. Until it is, the campaign building of the town opens the
// pre-battle formation screen with the pass request of the first stage held, as the campaign map hands a
// stage over, so the player's road runs from the town to a battle and back.
class CampaignStandIn {
public:
    static constexpr std::string_view FIRST_STAGE = "a0101";

    // Installs the building's stand-in (and the pass answer's class) with the manager initialisation.
    static void install();
    // Hands the first stage to the registered formation screen and shows it; false when there is none.
    static bool openFirstStage();
};

} // namespace kv::app
