#pragma once

#include <string>
#include <vector>

#include "app/FeatureSetup.h"
#include "ui/WindowName.h"

namespace kv::items {
class AssembleManager;
}

namespace kv::app {

// The hero's equipment in the run: the evolve panel of the hero detail screen and the item-source pop-up,
// made at game entry once the detail screen exists, and what they need of the assemble rules, the bag and the
// detail screen's selected slot. The roster's rows ask the same rules which equipment to mark.
class HeroEquipSetup : public FeatureSetup {
public:
    explicit HeroEquipSetup(items::AssembleManager* rules);
    ~HeroEquipSetup();

    static std::vector<std::string> preloadList();
    // The road of an item source: whether a source row sent the player to the world map, and the way back
    // (the flag cleared; with `backToHero`, the hero the roster last opened, at the evolve panel of the piece).
    static bool isItemSourceJump();
    static void endItemSourceJump(bool backToHero);
    std::vector<std::string> preload() const override { return preloadList(); }
    std::vector<FeatureWindow> windows() const override
    {
        return selfMade({ui::WindowName::mercenaryNewEvolveUI, ui::WindowName::goodsDetailUI});
    }

private:
    void registerWindows();

    items::AssembleManager* m_rules = nullptr;
};

} // namespace kv::app
