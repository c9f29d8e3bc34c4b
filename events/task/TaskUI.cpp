/*
 * Shows the task state in two lists, daily and main, with one visible at a time. TaskState calls
 * back through the private TaskLists methods whenever a list or a claim marker changes, and those
 * calls can come while the window is closed. Opening the window therefore refreshes both lists and
 * the markers. Tab 0 is the daily list and tab 1 the main one.
 */
#include "events/task/TaskUI.h"

#include "engine/sound/GameSoundManager.h"
#include "events/task/TaskList.h"
#include "game/GameContext.h"
#include "kit/KitEventType.h"
#include "kit/TabBar.h"
#include "scene/display/Image.h"
#include "scene_events/Event.h"
#include "ui/KvUIManager.h"
#include "ui/controls/KvButton.h"
#include "ui/controls/KvTextField.h"
#include "ui/effect/CommonEffect.h"
#include "ui/text/DiversityManager.h"

namespace kv::events {

namespace {
constexpr double kListX = -452;
constexpr double kListY = -192;
} // namespace

// m_state receives this object before the two lists exist, which is why the rebuild methods test
// their list for null.
TaskUI::TaskUI(TaskWindowHost* host)
    : KvUIBase(LAYOUT)
    , m_host(host)
    , m_state(this)
    , m_flateenSprite(std::make_shared<scene::Sprite>())
{
    member("tabBtn", m_tabBtn);
    member("_tltleTex", m_tltleTex);
    member("mainTaskDone", m_mainTaskDone);
    member("dailyTaskDone", m_dailyTaskDone);
    member("closeBtn", m_closeBtn);
}

TaskUI::~TaskUI() = default;

ui::KvUIBase::DisplayObjectPtr TaskUI::getOtherComponent(const ui::LayoutChild&) { return nullptr; }

void TaskUI::onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object)
{
    // Background parts are gathered in one sprite, which onConstructed() places behind everything
    // else and flattens once it is filled.
    if (object && child.name.find("Bg_") != std::string::npos)
        m_flateenSprite->addChild(object);
}

void TaskUI::onConstructed()
{
    m_mainTask = std::make_shared<MainTask>(m_state);
    m_frequentTask = std::make_shared<FrequentTask>(m_state);
    // The casts give both entries one type, which the braced list needs.
    for (const auto& list :
         {std::static_pointer_cast<TaskList>(m_mainTask), std::static_pointer_cast<TaskList>(m_frequentTask)}) {
        list->setX(kListX);
        list->setY(kListY);
        addChild(list);
    }
    addChildAt(m_flateenSprite, 0);
    m_flateenSprite->flatten();
    if (m_tabBtn) {
        m_applyingTab = true;
        m_tabBtn->setSelectedIndex(0);
        m_applyingTab = false;
        m_tabBtn->addEventListener(kit::KitEventType::CHANGE, [this](scene::Event&) { onChange(); });
    }
    tabBtnFun(0);
    showMarkers(false, false);
    if (m_closeBtn)
        m_closeBtn->addEventListener(scene::Event::TRIGGERED, [this](scene::Event&) { onClose(); });
    // Listening starts last, when the lists that the notifications rebuild are in place.
    if (net::GameClient* client = game::GameContext::gameClient())
        m_state.listen(*client);
}

void TaskUI::onShowUI()
{
    KvUIBase::onShowUI();
    if (m_tabBtn) {
        // Each tab by a name of its own, as the player scripts find it.
        for (std::int32_t i = 0; i < m_tabBtn->numTabs(); ++i)
            m_tabBtn->getTabAt(i)->setName(i == 0 ? "tabDaily" : "tabMain");
        // The flag makes onChange() ignore a selection set by code, so opening the window plays no
        // tab sound. The tab value and the lists are then set by hand below.
        m_applyingTab = true;
        m_tabBtn->setSelectedIndex(0);
        m_applyingTab = false;
    }
    m_tabValue = 0;
    tabBtnFun(0);
    m_state.refeshDayTask();
    // refeshDayTask() rebuilds only the daily list. The main list needs its own call to catch up
    // on changes made while the window was closed.
    rebuildMain(m_state.mainTaskArray());
    // Sets the markers, so it must precede dailyClaimGuide(), which reads whether a daily can be
    // claimed from the marker's visibility.
    m_state.isTrueFun();
    if (m_host) {
        m_host->attachTopBar(REG_UI_NAME);
        m_host->dailyClaimGuide(*this, true, m_dailyTaskDone ? m_dailyTaskDone->visible() : false);
    }
    for (const auto& list :
         {std::static_pointer_cast<TaskList>(m_mainTask), std::static_pointer_cast<TaskList>(m_frequentTask)})
        list->scrollToPosition(0, 0, 0);
}

void TaskUI::tabBtnFun(std::int32_t value)
{
    // Any other index leaves the lists and the title as they are.
    if (value != 0 && value != 1)
        return;
    m_mainTask->setVisible(value == 1);
    m_frequentTask->setVisible(value == 0);
    if (m_tltleTex)
        m_tltleTex->setText(ui::DiversityManager::getString("task", value == 0 ? "frequentTask" : "mainTask"));
}

void TaskUI::onChange()
{
    if (m_applyingTab || !m_tabBtn)
        return;
    m_tabValue = m_tabBtn->selectedIndex();
    tabBtnFun(m_tabValue);
    engine::GameSoundManager::playEffectSound(ui::CommonEffect::COMMON_UI_OPEN_SOUND_RES);
}

void TaskUI::onClose() { ui::KvUIManager::closeUI(REG_UI_NAME); }

void TaskUI::rebuildMain(const std::vector<std::int32_t>& ids)
{
    if (m_mainTask)
        m_mainTask->initList(ids, thisUiIsShow());
}

void TaskUI::rebuildDaily(const std::vector<std::int32_t>& ids)
{
    if (m_frequentTask)
        m_frequentTask->initList(ids, thisUiIsShow());
}

void TaskUI::showMarkers(bool main, bool daily)
{
    if (m_mainTaskDone)
        m_mainTaskDone->setVisible(main);
    if (m_dailyTaskDone)
        m_dailyTaskDone->setVisible(daily);
    // With no daily left to claim the guide is ended at once, even if the window is closed. Its
    // start is left to onShowUI().
    if (!daily && m_host)
        m_host->dailyClaimGuide(*this, false, false);
}

} // namespace kv::events
