#pragma once

#include <string>
#include <string_view>

namespace kv::app {

// The campaign map is not in the game yet. Until it is, the campaign building of the town opens the
// pre-battle formation screen with the pass request of the stage the player stands at (as the server reports
// it; the first stage until it does), as the campaign map hands a stage over, so the player's road runs from
// the town to a battle and back. Like the campaign screen, it also shows a rise in combat power that came
// while a battle was loading.
class CampaignStandIn {
public:
    static constexpr std::string_view FIRST_STAGE = "a0101";

    // Installs the building's stand-in (and the campaign notices' classes) with the manager initialisation.
    static void install();
    // Hands the player's stage to the registered formation screen and shows it; false when there is none.
    static bool openFirstStage();
    // The stage the camp opens.
    static const std::string& playerAtActMapCode();
    // The player left: the next one starts at the first stage.
    static void leaveWorld();
};

} // namespace kv::app
