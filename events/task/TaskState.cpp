/*
 * Keeps four id lists for the player: done, main, daily offer and tracked (m_needTaskArr). Server
 * notifications rewrite the lists. TaskLogic orders them and remembers each task's group and
 * progress, so that timerFun and valueFun rebuild a list just when something in the tracked list
 * changed. The done list has to be up to date before any sorting, since TaskLogic asks isDone() of
 * this object. Results go out through TaskLists, which may be null.
 */
#include "events/task/TaskState.h"

#include <algorithm>

#include "base/JSONUtil.h"
#include "events/EventServices.h"
#include "events/task/TaskManager.h"
#include "game/player/LocalPlayerManager.h"
#include "game/player/NumberSetting.h"
#include "net/GameClient.h"
#include "net/messages/login/player.h"
#include "net/messages/mail/task.h"
#include "net/messages/records/player.h"

namespace kv::events {

namespace {

bool contains(const std::vector<std::int32_t>& list, std::int32_t id)
{
    return std::find(list.begin(), list.end(), id) != list.end();
}

// The iterator pair picks the range constructor, which converts each unsigned wire id to the
// signed type used here.
std::vector<std::int32_t> idsOf(const std::vector<std::uint32_t>& wire) { return {wire.begin(), wire.end()}; }

// Drops the ids without a row.
void splicefun(std::vector<std::int32_t>& arr)
{
    std::erase_if(arr, [](std::int32_t id) { return TaskManager::getTaskConfig(id) == nullptr; });
}

} // namespace

// TaskLogic keeps a reference to this object, which is why the state can't be copied. m_slot is
// the last member, so it is built after the lists and destroyed before them.
TaskState::TaskState(TaskLists* lists)
    : m_lists(lists)
    , m_taskLogic(*this)
    , m_slot(&EventServices::taskState, this)
{
}

TaskState::~TaskState() = default;

TaskState* TaskState::current() { return base::inRunSlot(&EventServices::taskState); }

void TaskState::listen(net::GameClient& client)
{
    using namespace net::messages;
    // Dropping the old subscriptions first keeps a second call from running each handler twice.
    m_listeners.clear();
    m_listeners.push_back(client.on<PlayerTaskResetNotify>(this, &TaskState::onTaskResetNotify));
    m_listeners.push_back(client.on<PlayerTaskSyncNotify>(this, &TaskState::onTaskSyncNotify));
    m_listeners.push_back(client.on<PlayerNextTaskNotify>(this, &TaskState::onTaskNext));
    m_listeners.push_back(client.on<PlayerLevelUpNotify>(this, &TaskState::onPlayerLevelUp));
    m_listeners.push_back(client.on<PlayerVipCheckNotify>(this, &TaskState::onVipLevelChange));
    m_listeners.push_back(client.on<PlayerAttributeCheckNotify>(this, &TaskState::onPlayerAttrCheck));
}

void TaskState::clear()
{
    m_done.clear();
    m_mainTaskArray.clear();
    m_allEverydayTasksArr.clear();
    m_needTaskArr.clear();
    m_taskLogic.clear();
    // Rebuilding from the emptied lists takes the previous player's tasks off the window too.
    rebuildMain();
    rebuildDaily();
    if (m_lists)
        m_lists->showMarkers(false, false);
}

bool TaskState::isDone(std::int32_t id) const { return contains(m_done, id); }

// Appends the daily tasks whose receive condition holds, in table order. Done ones are kept, so
// they still show in the list.
TaskState::Ids TaskState::selectFrequent(Ids arr) const
{
    for (const std::int32_t id : TaskManager::taskIds()) {
        const base::JsonValue* row = TaskManager::getTaskConfig(id);
        if (row && TaskManager::kindOf(row) == TaskManager::DAILY && TaskManager::receivable(row))
            arr.push_back(id);
    }
    return arr;
}

void TaskState::refeshDayTask()
{
    m_allEverydayTasksArr = m_taskLogic.sortFun(selectFrequent({}));
    // Brings the tracked list in line with the offer: an open daily is added once, a done one is
    // removed. With 4 open and 5 done, a tracked list of 5, 9 becomes 9, 4.
    for (const std::int32_t id : m_allEverydayTasksArr) {
        const bool done = isDone(id);
        if (!done && !contains(m_needTaskArr, id))
            m_needTaskArr.push_back(id);
        else if (done)
            std::erase(m_needTaskArr, id);
    }
    // Records the present progress, so the next valueFun() compares with this point.
    m_taskLogic.valueFun(m_needTaskArr);
    rebuildDaily();
}

void TaskState::onTaskSyncNotify(const net::messages::PlayerTaskSyncNotify& cmd)
{
    // Has to come before the sorting: a task's group depends on whether it is in m_done.
    m_done = idsOf(cmd.doneTasks);
    Ids doing = idsOf(cmd.doingTasks);
    m_mainTaskArray = m_taskLogic.sortFun(doing);
    splicefun(doing);
    splicefun(m_done);
    doing = m_taskLogic.sortFun(doing);
    // Adds to the tracked list without emptying it, so ids tracked before the sync stay and none
    // is entered twice.
    for (const std::int32_t id : doing)
        if (!contains(m_needTaskArr, id))
            m_needTaskArr.push_back(id);
    m_taskLogic.valueFun(m_needTaskArr);
    rebuildMain();
    // Compares the tracked tasks with their recorded groups before refeshDayTask() sorts the
    // dailies and records their groups again.
    timerFun();
    refeshDayTask();
}

void TaskState::onTaskNext(const net::messages::PlayerNextTaskNotify& cmd)
{
    for (const std::uint32_t wire : cmd.nextTaskIds) {
        const std::int32_t id = static_cast<std::int32_t>(wire);
        // An id without a row has kind -1 and is skipped here as well.
        if (TaskManager::kindOf(TaskManager::getTaskConfig(id)) != TaskManager::MAIN)
            continue;
        // Each id goes to the front, so a message with 7, 8 leaves 8, 7 at the head of the tracked
        // list.
        m_needTaskArr.insert(m_needTaskArr.begin(), id);
        m_mainTaskArray.push_back(id);
        m_mainTaskArray = m_taskLogic.sortFun(m_mainTaskArray);
    }
}

void TaskState::onTaskResetNotify(const net::messages::PlayerTaskResetNotify& cmd)
{
    // Dailies count as done only until the reset. Taking them out of m_done lets refeshDayTask()
    // track them again; done main tasks stay.
    std::erase_if(m_done, [this](std::int32_t id) { return contains(m_allEverydayTasksArr, id); });
    if (cmd.resetFlg)
        refeshDayTask();
}

void TaskState::addDone(std::int32_t id)
{
    if (!isDone(id))
        m_done.push_back(id);
}

// Expects addDone() to have run for the id: refeshDayTask() stops tracking a daily only if
// isDone() says so. A main task is removed from its lists directly.
void TaskState::onFinishTaskNotify(std::int32_t taskId)
{
    const std::int32_t kind = TaskManager::kindOf(TaskManager::getTaskConfig(taskId));
    if (kind == TaskManager::DAILY) {
        refeshDayTask();
    } else if (kind == TaskManager::MAIN) {
        if (contains(m_mainTaskArray, taskId)) {
            std::erase(m_mainTaskArray, taskId);
            rebuildMain();
        }
        std::erase(m_needTaskArr, taskId);
    }
    isTrueFun();
}

void TaskState::timerFun()
{
    const TaskLogic::GroupChange change = m_taskLogic.arrMatching(m_needTaskArr);
    // The sorted result is dropped on purpose. The call is made because sortFun() records the
    // groups, without which the same change would be reported again next time. The comparison is
    // already held in change, so recording does not disturb the steps below.
    if (change.state)
        m_taskLogic.sortFun(m_needTaskArr);
    if (change.mainChanged) {
        m_mainTaskArray = m_taskLogic.sortFun(m_mainTaskArray);
        rebuildMain();
    }
    if (change.dailyChanged)
        refeshDayTask();
}

void TaskState::valueFun()
{
    const TaskLogic::ValueChange change = m_taskLogic.isValueChange(m_needTaskArr);
    if (change.state)
        m_taskLogic.valueFun(m_needTaskArr);
    // taskType1 leads to the main list and taskType2 to the daily one. The main list is sorted
    // again before it is shown.
    if (!change.taskType1.empty()) {
        m_mainTaskArray = m_taskLogic.sortFun(m_mainTaskArray);
        rebuildMain();
    }
    if (!change.taskType2.empty())
        refeshDayTask();
}

bool TaskState::isTrueFun()
{
    // Both checks run first, as they may change the tracked list that the two claim questions
    // read.
    timerFun();
    valueFun();
    const bool main = m_taskLogic.isMainTrueFun(m_needTaskArr);
    const bool daily = m_taskLogic.isDailyTrueFunc(m_needTaskArr);
    if (m_lists)
        m_lists->showMarkers(main, daily);
    return main || daily;
}

std::int32_t TaskState::taskOpenLevel()
{
    // Without the setting the level is 0, so every player level passes the checks below.
    return base::JSONUtil::getInt(game::NumberSetting::configObj(), {"taskOpenLevel"}, 0);
}

void TaskState::onPlayerLevelUp(const net::messages::PlayerLevelUpNotify& cmd)
{
    // Widened to 64 bits so that the comparison with the signed setting is a signed one.
    if (static_cast<std::int64_t>(cmd.newLevel) >= taskOpenLevel())
        refeshDayTask();
}

void TaskState::onVipLevelChange(const net::messages::PlayerVipCheckNotify&)
{
    const auto& info = game::LocalPlayerManager::localPlayerInfo();
    if (info && static_cast<std::int64_t>(info->level) >= taskOpenLevel())
        refeshDayTask();
}

void TaskState::onPlayerAttrCheck(const net::messages::PlayerAttributeCheckNotify& cmd)
{
    // Attribute keys arrive as text. One that is not a number parses to -1, which can't match
    // MONTH_CARD_DAYS.
    for (const auto& [key, value] : cmd.attrMap)
        if (base::JSONUtil::parseIntValue(key, -1) == MONTH_CARD_DAYS)
            refeshDayTask();
}

void TaskState::rebuildMain()
{
    if (m_lists)
        m_lists->rebuildMain(m_mainTaskArray);
}

void TaskState::rebuildDaily()
{
    if (m_lists)
        m_lists->rebuildDaily(m_allEverydayTasksArr);
}

} // namespace kv::events
