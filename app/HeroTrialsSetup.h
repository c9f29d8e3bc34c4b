#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/FeatureSetup.h"
#include "game/hero/MercenaryCopyManager.h"
#include "net/CommandSubscription.h"
#include "ui/WindowName.h"

namespace kv::platform {
class Timer;
}

namespace kv::app {

class ConfigDispatch;

// The hero trials in the run: the trial model (its table, the records the server pushes), the list, detail and
// help windows, the sweep results and the chest tip, with what they need of the battle, the top bar, the VIP
// window and the unlock preview. The run owns one; the player's records go at the exit to the login scene.
class HeroTrialsSetup : public FeatureSetup {
public:
    HeroTrialsSetup();
    ~HeroTrialsSetup();

    void registerTables(ConfigDispatch& dispatch) override;
    void install() override;
    void leaveWorld() override;
    static std::vector<std::string> preloadList();
    std::vector<std::string> preload() const override { return preloadList(); }
    std::vector<FeatureWindow> windows() const override
    {
        return selfMade({ui::WindowName::MercenaryCopyUI, ui::WindowName::MercenaryCopyDetailUI,
                         ui::WindowName::MercenaryCopyAskUI, ui::WindowName::ChestItemTipUI,
                         ui::WindowName::ClearItemAdd});
    }
    // The town's trial building shows its red point while a summoned hero's trial has an attempt left.
    static void lightTownBuilding();

    game::MercenaryCopyManager& model() { return m_model; }

private:
    class Surroundings;
    game::MercenaryCopyManager m_model;
    std::unique_ptr<Surroundings> m_surroundings;
    std::vector<net::CommandSubscription> m_marks;
    std::unique_ptr<platform::Timer> m_markTimer;
};

} // namespace kv::app
