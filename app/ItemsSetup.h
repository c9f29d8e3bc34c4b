#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/FeatureSetup.h"
#include "items/BagUI.h"
#include "ui/WindowName.h"

namespace kv::app {

// The item model and the bag's windows in the run: the registry listens from the game entry on, the bag
// window (drawing the run's bag) and the quantity picker are made with the window registries, and the icons'
// item hooks lead to the registry. What the player owned goes at the exit to the login scene (leaveWorld).
class ItemsSetup : public FeatureSetup {
public:
    explicit ItemsSetup(game::BagModel& bag);
    ~ItemsSetup();

    // The layouts the windows are built from, loaded at start-up: the bag is made at game entry.
    static std::vector<std::string> preloadList();
    std::vector<std::string> preload() const override { return preloadList(); }
    std::vector<FeatureWindow> windows() const override
    {
        return selfMade({ui::WindowName::bagUI, ui::WindowName::batchUI});
    }
    // The item records, sums and bag of the player who left.
    void leaveWorld() override;

private:
    class Surroundings : public items::BagSurroundings {
    public:
        void send(const net::NetCommandPtr& command) override;
        bool checkPlayerGold(std::int32_t gold) override;
        std::int32_t getOpenBagCost(std::int32_t fromIndex, std::int32_t toIndex) override;
        bool isTenTimesClear() override;
        void attachTopBar(std::string_view windowName) override;
    };

    void registerWindows();

    game::BagModel& m_bag;
    Surroundings m_surroundings;
};

} // namespace kv::app
