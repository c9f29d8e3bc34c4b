#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/FeatureSetup.h"
#include "base/RunSlot.h"
#include "ui/WindowName.h"

namespace kv::game {
class CampaignModel;
}
namespace kv::platform {
class EventLoop;
}
namespace kv::scene {
class Event;
}
namespace kv::world {
class ActMapSurroundings;
class ActMapUI;
} // namespace kv::world

namespace kv::app {

class ConfigDispatch;
class GameSession;

// The campaign model and screen in the run: the model's table from the configuration bag and its listeners
// with the manager initialisation after login, the campaign screen made then with what it needs of the
// formation, the heroes, the plots, the bag and the town, and the player's state cleared when the player leaves.
class CampaignSetup : public FeatureSetup {
public:
    CampaignSetup(game::CampaignModel& model, platform::EventLoop& loop);
    ~CampaignSetup();

    static void registerTables(ConfigDispatch& dispatch, game::CampaignModel& model);
    void registerTables(ConfigDispatch& dispatch) override { registerTables(dispatch, m_model); }
    void install() override;
    void leaveWorld() override;
    std::vector<FeatureWindow> windows() const override
    {
        return selfMade({ui::WindowName::actMapUI, ui::WindowName::actLevelMapPassUI, ui::WindowName::chestMapUI,
                         ui::WindowName::ActShowMessUI});
    }

    // The layouts and atlas the campaign's windows are built from when the run makes them.
    static std::vector<std::string> preloadList();
    std::vector<std::string> preload() const override { return preloadList(); }
    // A town building's shortcut for the campaign screen (the town map's bubbling CAMPAIGN_PROMPT).
    static void onTownPrompt(scene::Event& event);
    // The campaign screen the run's setup made, null before the login made it or outside a run.
    static std::shared_ptr<world::ActMapUI> screen();

private:
    class Surroundings;
    class PlotMap;

    game::CampaignModel& m_model;
    platform::EventLoop& m_loop;
    std::unique_ptr<Surroundings> m_surroundings;
    // The plot's campaign-map points play on the screen through it once the screen is built.
    std::unique_ptr<PlotMap> m_plotMap;
    // Held by the window registry; the setup only reaches the one it made.
    std::weak_ptr<world::ActMapUI> m_screen;
    // The class-wide calls above reach this setup through the run's session.
    base::RunSlotFill<GameSession, CampaignSetup> m_slot;
};

} // namespace kv::app
