#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/FeatureSetup.h"
#include "events/task/ForenoticeManager.h"
#include "events/task/SuccessManager.h"
#include "events/task/TaskUI.h"
#include "ui/WindowName.h"

namespace kv::app {

class ConfigDispatch;

// The tasks, the achievements and the forenotice in the client: their tables, the run's achievement and
// forenotice instances, the two windows (made with their collaborators after the window registries), the
// right menu's claim marker, and the player's part of all of it cleared at the exit to the login scene.
class TasksSetup : public FeatureSetup {
public:
    TasksSetup();
    ~TasksSetup();

    void registerTables(ConfigDispatch& dispatch) override;
    static std::vector<std::string> preloadList();
    std::vector<std::string> preload() const override { return preloadList(); }
    void install() override;
    std::vector<FeatureWindow> windows() const override
    {
        return selfMade({ui::WindowName::taskUI, ui::WindowName::levelForenoticeUI});
    }
    // The player left: the next account starts with none of this one's tasks or achievements.
    void leaveWorld() override;
    // Whether the task window has an award waiting (the right menu's claim marker).
    static bool awardWaits();

private:
    // The done achievements go to the run's earned titles.
    class Views : public events::AchievementViews {
    public:
        void refreshSuccess(const std::vector<std::int32_t>& doneIds) override;
    };
    class Host : public events::TaskWindowHost {
    public:
        void attachTopBar(std::string_view windowName) override;
        void dailyClaimGuide(const ui::KvUIBase& window, bool showing, bool claimable) override;
    };

    void registerWindows();
    void clearRun();

    Views m_views;
    events::TrialCopyRecords m_copies;
    Host m_host;
    events::SuccessManager m_success{&m_views};
    events::ForenoticeManager m_forenotice{&m_copies};
};

} // namespace kv::app
