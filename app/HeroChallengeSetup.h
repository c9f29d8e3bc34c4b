#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/FeatureSetup.h"
#include "base/RunSlot.h"
#include "ui/WindowName.h"
#include "world/hero_challenge/HeroChallengeEnvironment.h"
#include "world/hero_challenge/HeroChallengeManager.h"

namespace kv::app {

class ConfigDispatch;
class GameSession;

// The hero challenge for one run: its model and table, the tower screen and the star award pop-up (made after
// the model listens), the level gate's open level, what the result screen shows and does after a floor's
// battle, and the player's progress cleared at the exit to the login scene.
class HeroChallengeSetup final : public FeatureSetup, public world::HeroChallengeEnvironment {
public:
    HeroChallengeSetup();
    ~HeroChallengeSetup() override;

    void registerTables(ConfigDispatch& dispatch) override;
    static std::vector<std::string> preloadList();
    std::vector<std::string> preload() const override { return preloadList(); }
    void install() override;
    std::vector<FeatureWindow> windows() const override
    {
        return selfMade({ui::WindowName::HeroChallengeUI, ui::WindowName::HeroBonusUI});
    }
    // The player left: the next account starts with none of this one's floors or stars.
    void leaveWorld() override;

    world::HeroChallengeManager& model() { return m_model; }

    void send(net::NetCommandPtr request) override;
    bool startBattle(net::NetCommandPtr request) override;
    void attachTopBar(std::string_view windowName) override;

private:
    void registerWindows();
    void clearRun();

    world::HeroChallengeManager m_model{this};
    // Its place in the session, taken last and given back first.
    base::RunSlotFill<GameSession, HeroChallengeSetup> m_slot;
};

} // namespace kv::app
