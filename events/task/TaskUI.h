#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "events/task/TaskAtlas.h"
#include "events/task/TaskState.h"
#include "ui/KvUIBase.h"
#include "ui/WindowName.h"

namespace kv::kit {
class TabBar;
}
namespace kv::scene {
class Image;
}
namespace kv::ui {
class KvButton;
class KvTextField;
} // namespace kv::ui

namespace kv::events {

class FrequentTask;
class MainTask;

// What the task window needs of the main scene's panels.
class TaskWindowHost {
public:
    // Puts the common top bar (currencies) over the named window.
    virtual void attachTopBar(std::string_view windowName) = 0;
    // The tutorial's daily-claim group on the window: shown while a daily task can be claimed (the window is
    // showing), ended once none can.
    virtual void dailyClaimGuide(const ui::KvUIBase& window, bool showing, bool claimable) = 0;

protected:
    ~TaskWindowHost() = default;
};

// The task window: the daily and the main tasks on two tabs, and the player's task state, which it owns and
// keeps current whether shown or not (made once per run by the window registry). Showing it opens the daily
// tab with both lists at the top; a closed window rebuilds no list.
class TaskUI : public ui::KvUIBase, private TaskLists {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::taskUI;
    static constexpr std::string_view LAYOUT = "TaskUIMC";
    static constexpr std::string_view UI_RES = TASK_UI_RES;
    static constexpr std::string_view NOVICE_GROUP = "y0101";

    explicit TaskUI(TaskWindowHost* host = nullptr);
    ~TaskUI() override;

    TaskState& state() { return m_state; }
    std::vector<std::string> uiTextureResList() const override { return {std::string(UI_RES)}; }
    void onShowUI() override;
    void tabBtnFun(std::int32_t value);
    std::int32_t tabValue() const { return m_tabValue; }
    FrequentTask* frequentTask() const { return m_frequentTask.get(); }
    MainTask* mainTask() const { return m_mainTask.get(); }
    scene::Image* mainTaskDone() const { return m_mainTaskDone.get(); }
    scene::Image* dailyTaskDone() const { return m_dailyTaskDone.get(); }
    ui::KvTextField* title() const { return m_tltleTex.get(); }

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object) override;
    void onConstructed() override;

private:
    void rebuildMain(const std::vector<std::int32_t>& ids) override;
    void rebuildDaily(const std::vector<std::int32_t>& ids) override;
    void showMarkers(bool main, bool daily) override;
    void onChange();
    void onClose();

    TaskWindowHost* m_host;
    TaskState m_state;
    std::int32_t m_tabValue = 0;
    std::shared_ptr<FrequentTask> m_frequentTask;
    std::shared_ptr<MainTask> m_mainTask;
    std::shared_ptr<scene::Sprite> m_flateenSprite;
    std::shared_ptr<kit::TabBar> m_tabBtn;
    std::shared_ptr<ui::KvTextField> m_tltleTex;
    std::shared_ptr<scene::Image> m_mainTaskDone, m_dailyTaskDone;
    std::shared_ptr<ui::KvButton> m_closeBtn;
    bool m_applyingTab = false;
};

} // namespace kv::events
