#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/FeatureSetup.h"
#include "ui/WindowName.h"

namespace kv::game {
class HeroCardBag;
}

namespace kv::app {

// The hero roster's part of the run: the roster window (made once the game connection exists, after the hero
// model listens), the bag the hero model reads its cards from, and what the HUD, the guide and the item icons
// ask of the heroes.
class HeroesSetup : public FeatureSetup {
public:
    HeroesSetup();
    ~HeroesSetup();

    void install() override;
    std::vector<FeatureWindow> windows() const override { return selfMade({ui::WindowName::mercenaryNewUI}); }
    // The roster's layouts and atlas, loaded by the start chain with the town's pictures.
    static std::vector<std::string> preloadList();
    std::vector<std::string> preload() const override { return preloadList(); }
    // Whether a hero can be promoted, which the right menu marks.
    static bool heroCanUp();

private:
    // What the hero model reads its cards from while the run lasts; the run's end unhooks it first.
    std::unique_ptr<game::HeroCardBag> m_bag;
};

} // namespace kv::app
