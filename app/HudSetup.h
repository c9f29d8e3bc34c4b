#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/FeatureSetup.h"

namespace kv::hud {
class HudServices;
class NoviceGroups;
class NoviceGuide;
class PromptTimer;
} // namespace kv::hud
namespace kv::platform {
class EventLoop;
}

namespace kv::app {

class ConfigDispatch;
class MainTown;

// The main scene in the run: the main UI bootstrap and the window registries run first of the managers'
// initialisation after the first login (the head panel's listeners before the player state's), and the HUD's
// own state (its run services with what it reads of the other features, the town, the guide, its groups, the
// right menus' prompt timer) is made with the setup and ends with the main scene's panels, before the window
// system and the engine.
class HudSetup : public FeatureSetup {
public:
    // `registerWindows` registers the window registries' windows: the first of the managers' steps after login.
    HudSetup(ConfigDispatch& dispatch, platform::EventLoop& loop, std::function<void()> registerWindows);
    ~HudSetup();
    std::vector<FeatureWindow> windows() const override;

    // Whether a weapon slot can be filled or raised now, for the function bar's badge.
    void setWeaponUpgrade(std::function<bool()> canUpgrade);

private:
    class Sources;
    class Surroundings;
    class TownReadySources;

    // Everything of the main scene that belongs to this run goes (once the panels end, and again with the
    // setup's own end, for what the run started between them).
    void end();

    // First: the town, the guide, its groups and the prompt timer fill their slots of the services.
    std::unique_ptr<Sources> m_hudSources;
    std::unique_ptr<hud::HudServices> m_services;
    std::unique_ptr<MainTown> m_town;
    std::unique_ptr<TownReadySources> m_sources;
    std::unique_ptr<Surroundings> m_surroundings;
    std::unique_ptr<hud::NoviceGuide> m_guide;
    std::unique_ptr<hud::NoviceGroups> m_groups;
    std::unique_ptr<hud::PromptTimer> m_prompts;
};

// The HUD's layouts and atlases, which the resource-ready scene loads with the town's pictures.
std::vector<std::string> hudPreload();

} // namespace kv::app
