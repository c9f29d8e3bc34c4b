/*
 * Connects tasks, achievements and the level forenotice to the client. Config tables fill the task
 * manager and the achievement member, and a queued init step subscribes them to the network before
 * the windows are registered. The windows receive pointers or references to members of this
 * object, so clearRun() is booked for the end of the run to remove them. leaveWorld() is the
 * lighter exit: it clears the player's data through the session and leaves the windows registered.
 */
#include "app/TasksSetup.h"

#include "app/ConfigDispatch.h"
#include "app/GameSession.h"
#include "app/SetupKit.h"
#include "base/RunScope.h"
#include "events/task/LevelForenoticeUI.h"
#include "events/task/OneTask.h"
#include "events/task/TaskManager.h"
#include "events/task/TaskState.h"
#include "game/GameContext.h"
#include "game/player/LocalPlayerManager.h"
#include "hud/guide/NoviceGroupManager.h"
#include "hud/guide/NoviceGuideManager.h"
#include "hud/right/RightShowUI.h"
#include "hud/top/CommonTopSprite.h"
#include "items/equip/EarnedTitles.h"
#include "net/messages/records/player.h"
#include "platform/Log.h"
#include "ui/KvUIManager.h"
#include "ui/layout/LayoutLibrary.h"

namespace kv::app {

namespace {

// Null if the window is not registered or has another type. The shared pointer is released on
// return, so use the result at once and do not store it.
events::TaskUI* taskWindow()
{
    return dynamic_cast<events::TaskUI*>(ui::KvUIManager::getRegedUIInstance(events::TaskUI::REG_UI_NAME).get());
}

} // namespace

TasksSetup::TasksSetup() = default;

TasksSetup::~TasksSetup() = default;

// Without a session the report is dropped.
void TasksSetup::Views::refreshSuccess(const std::vector<std::int32_t>& doneIds)
{
    // The run's earned titles; the screens that draw them hear the report.
    if (GameSession* session = GameSession::current())
        session->titles().report(doneIds);
}

void TasksSetup::Host::attachTopBar(std::string_view windowName) { addToTopBar(windowName); }

void TasksSetup::Host::dailyClaimGuide(const ui::KvUIBase& window, bool showing, bool claimable)
{
    // Handled before the conditions check, so a window being hidden has its record removed
    // whatever that check says.
    if (!showing) {
        hud::NoviceGuideManager::removeNoviceRecord(events::TaskUI::NOVICE_GROUP, &window);
        return;
    }
    if (hud::NoviceGroupManager::checkNoviceConditions(events::TaskUI::NOVICE_GROUP))
        return;
    if (claimable)
        hud::NoviceGuideManager::addNoviceRecord(events::TaskUI::NOVICE_GROUP, &window);
    else
        hud::NoviceGuideManager::removeNoviceRecord(events::TaskUI::NOVICE_GROUP, &window);
}

void TasksSetup::registerTables(ConfigDispatch& dispatch)
{
    dispatch.registerTable("config/taskList.inf", [](const rapidjson::Value* value) {
        // A missing table leaves the earlier configuration untouched.
        if (value)
            events::TaskManager::initConfig(*value);
    });
    dispatch.registerTable("config/successList.inf", [this](const rapidjson::Value* value) {
        if (value)
            m_success.initConfig(*value);
    });
}

std::vector<std::string> TasksSetup::preloadList()
{
    return PreloadList()
        .layouts({events::TaskUI::LAYOUT, events::OneTask::LAYOUT, events::LevelForenoticeUI::LAYOUT})
        .atlases({events::TaskUI::UI_RES, events::LevelForenoticeUI::UI_RES});
}

void TasksSetup::install()
{
    // The callback captures this object, which must therefore outlive the run's end.
    base::RunScope::atEnd("TasksSetup", [this] { clearRun(); });
    game::GameContext::addInitStep("TaskManager.initListener", [this] {
        net::GameClient* client = game::GameContext::gameClient();
        platform::EventLoop* loop = game::GameContext::loop();
        if (client)
            events::TaskManager::initListener(*client);
        // Started with the other managers, before the world entry sends the done records.
        if (client && loop)
            m_success.init(*client, *loop);
        if (client)
            m_forenotice.listen(*client);
        registerWindows();
    });
}

bool TasksSetup::awardWaits()
{
    // Nothing waits on a menu button the player cannot use yet.
    events::TaskUI* window = taskWindow();
    const auto& info = game::LocalPlayerManager::localPlayerInfo();
    // The open level itself counts: if it is 10, level 9 gives false and level 10 goes on to ask
    // the task state. The null tests stand first because the later terms dereference both
    // pointers.
    return window && info && static_cast<std::int64_t>(info->level) >= events::TaskState::taskOpenLevel() &&
           window->state().isTrueFun();
}

void TasksSetup::registerWindows()
{
    registerOnce<events::TaskUI>(&m_host);
    registerOnce<events::LevelForenoticeUI>(m_forenotice);
}

void TasksSetup::leaveWorld()
{
    GameSession* session = GameSession::current();
    if (!session)
        return;
    // Each slot is tested separately, so one that is empty does not keep the others from being
    // cleared.
    events::EventServices& run = session->events();
    if (events::TaskState* state = run.taskState.get())
        state->clear();
    if (events::SuccessManager* success = run.success.get())
        success->clearPlayer();
    if (events::ForenoticeManager* forenotice = run.forenotice.get())
        forenotice->recoveryToInit();
}

void TasksSetup::clearRun()
{
    // The windows hold the task state and read the forenotice instance: they go before this setup.
    for (const std::string_view name : {events::TaskUI::REG_UI_NAME, events::LevelForenoticeUI::REG_UI_NAME}) {
        // The local shared pointer keeps the window alive through closing and unregistering. A
        // name that is not registered is skipped.
        if (auto window = ui::KvUIManager::getRegedUIInstance(name)) {
            ui::KvUIManager::closeUI(window, true);
            ui::KvUIManager::unregUI(name);
        }
    }
}

} // namespace kv::app
