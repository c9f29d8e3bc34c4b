#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/FeatureSetup.h"
#include "base/RunSlot.h"
#include "events/activity/ActivityEnvironment.h"
#include "events/activity/ActivityManager.h"
#include "ui/WindowName.h"

namespace kv::platform {
class Timer;
}

namespace kv::app {

class ConfigDispatch;
class GameSession;

// The activities in the client: the table, the run's activity model (started with the other managers), the
// list and detail windows (made with their collaborators after the window registries), what the battle and its
// result screen read of the model, the town building's mark, and the player's part cleared at the exit to the
// login scene.
class ActivitySetup : public FeatureSetup, public events::ActivityEnvironment {
public:
    ActivitySetup();
    ~ActivitySetup() override;

    void registerTables(ConfigDispatch& dispatch) override;
    static std::vector<std::string> preloadList();
    std::vector<std::string> preload() const override { return preloadList(); }
    void install() override;
    std::vector<FeatureWindow> windows() const override
    {
        return selfMade({ui::WindowName::activityUI, ui::WindowName::activityParticular});
    }
    // The player left: the next account starts with none of this one's activities.
    void leaveWorld() override;

    std::string monsterModelId(const std::string& monsterCode) override;
    void startChallenge(const std::shared_ptr<net::messages::ActivityChallengeRequest>& request) override;
    void showActivityMark(bool show) override;
    // What the result screen of an activity battle counts the waves of.
    events::ActivityModel& model() { return m_model; }

private:
    void registerWindows();
    void clearRun();
    // The town hub's rule: no cooldown, a challenge left and the level the activities open at.
    void lightBuilding();

    events::ActivityModel m_model;
    std::unique_ptr<platform::Timer> m_markTimer;
    // Its place in the session, taken last and given back first.
    base::RunSlotFill<GameSession, ActivitySetup> m_slot;
};

} // namespace kv::app
