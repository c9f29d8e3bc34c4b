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
namespace kv::world {
class EliteUI;
class VoskWorldMapUI;
} // namespace kv::world

namespace kv::app {

class GameSession;

// The world map and the elite stages in the run: the map screen, the elite window, and what they need of the
// formation screen, the bag, the sweep results, the top bar, the stamina and VIP windows.
class WorldMapSetup : public FeatureSetup {
public:
    explicit WorldMapSetup(game::CampaignModel& model);
    ~WorldMapSetup();

    // After the campaign's: the battlefield pictures share the campaign screen's textures.
    void install() override;
    void leaveWorld() override;
    static std::vector<std::string> preloadList();
    std::vector<std::string> preload() const override { return preloadList(); }
    std::vector<FeatureWindow> windows() const override
    {
        return selfMade({ui::WindowName::VoskWorldMapUI, ui::WindowName::eliteUI});
    }
    // The battle map of the elite stage the player opened.
    static std::string eliteBattleMapCode();
    static bool isTenTimesClear();

private:
    class Surroundings;
    game::CampaignModel& m_model;
    std::unique_ptr<Surroundings> m_surroundings;
    // Held by the window registry; the setup only reaches the ones it made.
    std::weak_ptr<world::VoskWorldMapUI> m_map;
    std::weak_ptr<world::EliteUI> m_elite;
    // leaveWorld reaches this setup through the run's session.
    base::RunSlotFill<GameSession, WorldMapSetup> m_slot;
};

} // namespace kv::app
