#pragma once

#include "base/RunSlot.h"
#include "events/task/TaskTable.h"

namespace kv::events {

class ActivityModel;
class ForenoticeManager;
class LoginBonusSession;
class LotteryManager;
class OpenServerManager;
class SuccessManager;
class TaskState;

// The events layer of one run: the one way in for the layer's class-wide calls (TaskManager, ActivityManager,
// LoginBonusManager and the models' current()). The instances the run's setups own sit in its slots for their
// lifetime; the task table, which has no other owner, is its own. app::GameSession makes one per run, before
// any of the instances.
class EventServices {
public:
    EventServices();
    ~EventServices();
    EventServices(const EventServices&) = delete;
    EventServices& operator=(const EventServices&) = delete;

    static EventServices* current();

    base::RunSlot<ActivityModel> activity;
    base::RunSlot<LoginBonusSession> loginBonus;
    base::RunSlot<LotteryManager> lottery;
    base::RunSlot<OpenServerManager> openServer;
    base::RunSlot<ForenoticeManager> forenotice;
    base::RunSlot<SuccessManager> success;
    base::RunSlot<TaskState> taskState;

    // The task table (config/taskList.inf); it lives for the run.
    TaskTable& tasks() { return m_tasks; }

private:
    TaskTable m_tasks;
};

} // namespace kv::events
