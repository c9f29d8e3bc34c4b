#include "app/TasksSetup.h"

#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include "app/GameSession.h"
#include "base/JSONUtil.h"
#include "events/task/TaskManager.h"
#include "events/task/TaskState.h"
#include "game/RunContext.h"
#include "game/player/DynamicVarStore.h"
#include "net/messages/mail/task.h"

namespace kv::app {
namespace {

// Back at the login scene the run's task state holds none of the player's tasks: the next account's list is
// the world's alone (the tasks walk sees only what the world then sends).
TEST(TasksSetup, LeavingTheWorldEmptiesTheRunsTaskState)
{
    GameSession session;
    game::RunContext context;
    game::DynamicVarStore vars;
    rapidjson::Document table;
    ASSERT_EQ(base::JSONUtil::parse(table, R"([{"taskId": 1, "kind": 1}, {"taskId": 2, "kind": 0}])"), "");
    events::TaskManager::initConfig(table);
    events::TaskState state;
    net::messages::PlayerTaskSyncNotify sync;
    sync.doingTasks = {1};
    sync.doneTasks = {2};
    state.onTaskSyncNotify(sync);
    ASSERT_TRUE(state.isDone(2));
    ASSERT_FALSE(state.needTaskArr().empty());

    TasksSetup setup;
    setup.leaveWorld();
    EXPECT_FALSE(state.isDone(2));
    EXPECT_TRUE(state.doneEverydayTasksArr().empty());
    EXPECT_TRUE(state.needTaskArr().empty());
    EXPECT_TRUE(state.mainTaskArray().empty());
}

} // namespace
} // namespace kv::app
