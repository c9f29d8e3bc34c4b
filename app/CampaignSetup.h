#pragma once

namespace kv::game {
class CampaignModel;
}

namespace kv::app {

class ConfigDispatch;

// The campaign model's place in the run: its table from the configuration bag, its listeners with the manager
// initialisation after login, and its player state cleared when the player leaves.
class CampaignSetup {
public:
    static void registerTables(ConfigDispatch& dispatch, game::CampaignModel& model);
    static void install(game::CampaignModel& model);
    static void leaveWorld();
};

} // namespace kv::app
