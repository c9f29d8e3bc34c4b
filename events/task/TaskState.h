#pragma once

#include <cstdint>
#include <vector>

#include "base/RunSlot.h"
#include "events/task/TaskLogic.h"
#include "net/CommandSubscription.h"

namespace kv::net {
class GameClient;
}
namespace kv::net::messages {
class PlayerTaskSyncNotify;
class PlayerNextTaskNotify;
class PlayerTaskResetNotify;
class PlayerLevelUpNotify;
class PlayerVipCheckNotify;
class PlayerAttributeCheckNotify;
} // namespace kv::net::messages

namespace kv::events {

class EventServices;

// What the task state asks of the window that shows it: rebuild a list (skipped while hidden) and show the
// two claim markers.
class TaskLists {
public:
    virtual void rebuildMain(const std::vector<std::int32_t>& ids) = 0;
    virtual void rebuildDaily(const std::vector<std::int32_t>& ids) = 0;
    virtual void showMarkers(bool main, bool daily) = 0;

protected:
    ~TaskLists() = default;
};

// The player's tasks as the server last told them, kept current by its notifications and by the player's
// level, VIP and attribute changes: the done list, the current main tasks, the daily offer and the tracked
// list. One instance per run, owned by the task window; it is the current instance while it lives (the named
// conditions over finished tasks read it). clear() forgets the player at the exit to the login scene.
class TaskState final : public TaskDoneList {
public:
    using Ids = std::vector<std::int32_t>;
    static constexpr std::int32_t MONTH_CARD_DAYS = 50;

    explicit TaskState(TaskLists* lists = nullptr);
    ~TaskState();
    TaskState(const TaskState&) = delete;
    TaskState& operator=(const TaskState&) = delete;

    static TaskState* current();
    // Listens to the task and player notifications for as long as this state lives (or until the next call).
    void listen(net::GameClient& client);
    void clear();

    bool isDone(std::int32_t id) const override;
    const Ids& doneEverydayTasksArr() const { return m_done; }
    const Ids& mainTaskArray() const { return m_mainTaskArray; }
    const Ids& allEverydayTasksArr() const { return m_allEverydayTasksArr; }
    const Ids& needTaskArr() const { return m_needTaskArr; }
    TaskLogic& taskLogic() { return m_taskLogic; }

    Ids selectFrequent(Ids arr) const;
    void refeshDayTask();
    void onTaskSyncNotify(const net::messages::PlayerTaskSyncNotify& cmd);
    void onTaskNext(const net::messages::PlayerNextTaskNotify& cmd);
    void onTaskResetNotify(const net::messages::PlayerTaskResetNotify& cmd);
    // The row appends the id to the done list when the server confirms it (before its tips end).
    void addDone(std::int32_t id);
    void onFinishTaskNotify(std::int32_t taskId);
    void timerFun();
    void valueFun();
    bool isTrueFun();
    void onPlayerLevelUp(const net::messages::PlayerLevelUpNotify& cmd);
    void onVipLevelChange(const net::messages::PlayerVipCheckNotify& cmd);
    void onPlayerAttrCheck(const net::messages::PlayerAttributeCheckNotify& cmd);
    // "taskOpenLevel" of the number settings.
    static std::int32_t taskOpenLevel();

private:
    void rebuildMain();
    void rebuildDaily();

    TaskLists* m_lists;
    Ids m_done, m_mainTaskArray, m_allEverydayTasksArr, m_needTaskArr;
    TaskLogic m_taskLogic;
    std::vector<net::CommandSubscription> m_listeners;
    base::RunSlotFill<EventServices, TaskState> m_slot;
};

} // namespace kv::events
