#pragma once

#include <memory>
#include <string>

#include "app/FeatureSetup.h"
#include "game/debug/GmconsoleUI.h"
#include "scene_events/Subscription.h"

namespace kv::app {

// The gift-code redemption, the gift-code dialog's helpers and the GM console for one run: their start with the
// other managers, the console (made and registered with the window registries) with its reach into battles and
// plots, and its open key on the stage. The console and the key go at the run's end, before this setup.
class GmSetup : public FeatureSetup, public game::IGmConsoleHost {
public:
    GmSetup();
    ~GmSetup() override;
    std::vector<FeatureWindow> windows() const override;

    void playBattle(const std::string& battleId) override;
    void startPlot(const std::string& plotId) override;

private:
    void end();

    scene::Subscription m_openKey;
    // Whether this setup registered the console, so that its end takes it off again.
    bool m_registered = false;
};

} // namespace kv::app
