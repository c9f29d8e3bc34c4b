#pragma once

#include <string>
#include <vector>

#include "app/FeatureSetup.h"
#include "ui/WindowName.h"

namespace kv::app {

// The hero detail's part of the run: the detail screen and its attribute and skill panels, made at game entry
// once the game connection exists (after the hero model listens, so they read updated records), and the top
// bar the screen shows.
class HeroDetailSetup : public FeatureSetup {
public:
    void install() override;
    std::vector<FeatureWindow> windows() const override
    {
        return selfMade({ui::WindowName::mercenaryNewInfoUI, ui::WindowName::mercenaryNewDesUI,
                         ui::WindowName::mercenaryNewSkillUI, ui::WindowName::mercenaryNewFitUI,
                         ui::WindowName::mercenaryNewRankUpUI});
    }
    // The screen's and panels' layouts, loaded by the start chain with the roster's.
    static std::vector<std::string> preloadList();
    std::vector<std::string> preload() const override { return preloadList(); }
};

} // namespace kv::app
