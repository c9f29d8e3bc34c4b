#pragma once

#include <string>
#include <string_view>

namespace kv::app {

// The campaign map is not in the game yet. Until it is, the campaign building of the town opens the
// pre-battle formation screen with the pass request of the stage after the one the player stands at (as the
// campaign model has it from the server), as the campaign map's GO hands a stage over, so the player's road
// runs from the town to a battle and back. Like the campaign screen, it also shows a rise in combat power that
// came while a battle was loading.
class CampaignStandIn {
public:
    // Installs the building's stand-in with the manager initialisation.
    static void install();
    // Hands the next stage to the registered formation screen and shows it; false when there is none.
    static bool openFirstStage();
    // The stage the camp opens: the act after the player's, the next level map's first after a level map's
    // last, the player's own at the campaign's end; "" before the model knows where the player stands.
    static std::string nextStage();
};

} // namespace kv::app
