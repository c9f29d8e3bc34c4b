#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/FeatureSetup.h"
#include "base/RunSlot.h"
#include "game/arena/ArenaManager.h"
#include "ui/WindowName.h"
#include "world/arena/ArenaEnvironment.h"

namespace kv::app {

class ConfigDispatch;
class GameSession;

// The arena for one run: its model and table, the arena screen and the reports (made after the model listens),
// the left column's arena reader and the features' open level, what the result screen shows of an arena
// battle, and the player's ranks and messages cleared at the exit to the login scene.
class ArenaSetup final : public FeatureSetup, public world::ArenaEnvironment {
public:
    ArenaSetup();
    ~ArenaSetup() override;

    void registerTables(ConfigDispatch& dispatch) override;
    static std::vector<std::string> preloadList();
    std::vector<std::string> preload() const override { return preloadList(); }
    void install() override;
    std::vector<FeatureWindow> windows() const override
    {
        return selfMade({ui::WindowName::ArenaUI, ui::WindowName::ArenaReportNewUI});
    }
    // The player left: the next account starts with none of this one's ranks or messages.
    void leaveWorld() override;

    game::ArenaManager& model() { return m_model; }

    void send(net::NetCommandPtr request) override;
    void startBattle(net::NetCommandPtr request) override;
    void attachTopBar() override;
    void openPointsShop() override;
    void showArenaMarker(bool on) override;

private:
    void registerWindows();
    void clearRun();

    game::ArenaManager m_model;
    // Its place in the session, taken last and given back first.
    base::RunSlotFill<GameSession, ArenaSetup> m_slot;
};

} // namespace kv::app
