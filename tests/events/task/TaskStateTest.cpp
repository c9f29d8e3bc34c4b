/*
 * Feeds a TaskState with server messages and checks the id lists and markers it works out from
 * them. A task's place depends on the table's conditions, which read player variables, so a case
 * sets variables with setVar, sends a sync and then looks at the state or at what RecordingLists
 * was given. Rebuild counters are compared before and after a step to show whether a trigger
 * reached the lists. The table, settings and variables are reached through static calls, so the
 * fixture prepares them for each case.
 */
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include "events/EventServices.h"
#include "events/task/TaskManager.h"
#include "events/task/TaskState.h"
#include "game/RunContext.h"
#include "game/player/ConditionManager.h"
#include "game/player/DynamicVarStore.h"
#include "game/player/DynamicVars.h"
#include "game/player/NumberSetting.h"
#include "net/messages/login/player.h"
#include "net/messages/mail/task.h"
#include "tests/support/FeatureRun.h"

namespace kv::events {
namespace {

using Ids = std::vector<std::int32_t>;
using namespace net::messages;

// Counts rebuilds and keeps what the lists were last given.
struct RecordingLists : TaskLists {
    void rebuildMain(const Ids& ids) override
    {
        main = ids;
        ++mainBuilds;
    }
    void rebuildDaily(const Ids& ids) override
    {
        daily = ids;
        ++dailyBuilds;
    }
    void showMarkers(bool m, bool d) override
    {
        mainMarker = m;
        dailyMarker = d;
    }
    Ids main, daily;
    // The counters tell a rebuild with unchanged ids from no rebuild at all, which comparing main
    // and daily could not.
    int mainBuilds = 0, dailyBuilds = 0;
    bool mainMarker = false, dailyMarker = false;
};

// Main tasks 1..3, daily tasks 11..13; "n" drives the conditions, "r" the receive condition of 13.
constexpr const char* kTable = R"([
    {"taskId": 1, "kind": 1, "condition": {"playerIntGE": {"a": 1}}},
    {"taskId": 2, "kind": 1, "condition": {"playerIntGE": {"b": 1}}},
    {"taskId": 3, "kind": 1, "condition": {"playerIntGE": {"c": 1}}},
    {"taskId": 11, "kind": 0, "condition": {"playerIntGE": {"wins": 1, "other": 3}}},
    {"taskId": 12, "kind": 0, "condition": {"playerIntGE": {"logins": 1}}},
    {"taskId": 13, "kind": 0, "condition": {"playerIntGE": {"buys": 1}}, "receiveCondition": {"playerIntGE": {"r": 1}}},
    {"taskId": 0, "kind": 0},
    "not a row"
])";

class TaskStateTest : public ::testing::Test {
protected:
    // The case's run: the task table, the game context and the player's variables.
    kv::test::FeatureRun<events::EventServices> m_caseRun;
    void SetUp() override
    {
        game::DynamicVarManager::regConditions();
        rapidjson::Document table;
        ASSERT_EQ(base::JSONUtil::parse(table, kTable), "");
        // The row with id 0 and the bare string must be skipped: the sync case expects the daily
        // list to be exactly {11, 12}.
        TaskManager::initConfig(table);
        rapidjson::Document numbers;
        // With the opening level at 5, LevelAndAttributeTriggers expects level 4 to change nothing
        // and level 5 to cause a rebuild.
        ASSERT_EQ(base::JSONUtil::parse(numbers, R"({"taskOpenLevel": 5})"), "");
        game::NumberSetting::init(&numbers);
    }
    void TearDown() override { game::NumberSetting::init(nullptr); }
    static void setVar(const char* name, std::int32_t value)
    {
        game::DynamicVarManager::playerVar().addIntVar(name, value);
    }
    // An empty answer counts as false, so a false result alone does not prove that the condition
    // is registered; the true cases of the same name do.
    static bool condition(const char* name, const char* json)
    {
        rapidjson::Document value;
        EXPECT_EQ(base::JSONUtil::parse(value, json), "");
        return game::ConditionManager::checkCondition(name, value).value_or(game::ConditionResult(false)).result;
    }
    void sync(Ids doing, Ids done)
    {
        PlayerTaskSyncNotify cmd;
        cmd.doingTasks.assign(doing.begin(), doing.end());
        cmd.doneTasks.assign(done.begin(), done.end());
        state.onTaskSyncNotify(cmd);
    }

    // Declared before state because state takes its address; members are destroyed in reverse
    // order, so the lists outlive the state.
    RecordingLists lists;
    TaskState state{&lists};
};

TEST_F(TaskStateTest, OrderingGroupsClaimableThenUnmetThenDone)
{
    setVar("a", 1); // 1 holds and is done
    setVar("c", 1); // 3 holds, not done; 2 does not hold
    sync({}, {1});
    // Being done outweighs a condition that holds, so 1 goes last although "a" is met. Id 99 is
    // not in the table and is dropped from the result and from the groups.
    const Ids sorted = state.taskLogic().sortFun({1, 2, 3, 99});
    EXPECT_EQ(sorted, (Ids{3, 2, 1}));
    // The group numbers give the order: 1 for claimable, 2 for unmet, 3 for done.
    const auto& groups = state.taskLogic().priorList();
    EXPECT_EQ(groups.at(1), 3);
    EXPECT_EQ(groups.at(2), 2);
    EXPECT_EQ(groups.at(3), 1);
    EXPECT_FALSE(groups.contains(99));
}

TEST_F(TaskStateTest, FinishedTaskConditions)
{
    struct Case {
        const char* name;
        const char* value;
        bool result;
    };
    sync({}, {2});
    // Only task 2 is done, so [1, 2] passes the "any" form and fails the other, which needs every
    // id. An empty list is true for "all" and false for "any".
    const Case cases[] = {
        {"finishedTaskIds", "[]", true},        {"finishedAnyTaskIds", "[]", false},
        {"finishedAnyTaskIds", "[1, 2]", true}, {"finishedTaskIds", "[1, 2]", false},
        {"finishedTaskIds", "[2]", true},       {"finishedAnyTaskIds", "[1, 3]", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.value);
        EXPECT_EQ(condition(c.name, c.value), c.result);
    }
}

TEST_F(TaskStateTest, SyncKeepsDoneMainTasksOutOfTheTrackedList)
{
    // Id 77 has no row in the table and must vanish from both the doing and the done list.
    sync({2, 77}, {1, 77});
    EXPECT_EQ(state.mainTaskArray(), (Ids{2}));
    // Despite its name this list also holds done main tasks, here task 1.
    EXPECT_EQ(state.doneEverydayTasksArr(), (Ids{1}));
    // The current main task and the offered dailies that are receivable (13 is not) are tracked.
    EXPECT_EQ(state.needTaskArr(), (Ids{2, 11, 12}));
    EXPECT_EQ(lists.main, (Ids{2}));
    EXPECT_EQ(lists.daily, (Ids{11, 12}));
}

TEST_F(TaskStateTest, NextTasksGoFirstAndIgnoreDailies)
{
    sync({2}, {});
    const Ids before = state.needTaskArr();
    PlayerNextTaskNotify next;
    next.nextTaskIds = {12, 555};
    // 12 is a daily and 555 is unknown, so neither may move anything in the tracked list.
    state.onTaskNext(next);
    EXPECT_EQ(state.needTaskArr(), before);
    next.nextTaskIds = {3};
    state.onTaskNext(next);
    // The next task goes to the front of the tracked list but to the end of the main task array.
    EXPECT_EQ(state.needTaskArr().front(), 3);
    EXPECT_EQ(state.mainTaskArray(), (Ids{2, 3}));
}

TEST_F(TaskStateTest, DailyResetForgetsOfferedDailiesAndRebuildsOnlyWhenFlagged)
{
    setVar("wins", 1);
    sync({2}, {11, 1});
    EXPECT_EQ(state.needTaskArr(), (Ids{2, 12}));
    const int builds = lists.dailyBuilds;
    PlayerTaskResetNotify reset;
    reset.resetFlg = false;
    // Without the flag the done daily 11 is forgotten while main task 1 stays done, but the
    // tracked list and the shown rows keep their old content.
    state.onTaskResetNotify(reset);
    EXPECT_EQ(state.doneEverydayTasksArr(), (Ids{1}));
    EXPECT_EQ(lists.dailyBuilds, builds);
    EXPECT_EQ(state.needTaskArr(), (Ids{2, 12}));
    reset.resetFlg = true;
    state.onTaskResetNotify(reset);
    EXPECT_EQ(lists.dailyBuilds, builds + 1);
    // The flagged reset appends 11 to the tracked list, yet 11 leads the rebuilt daily list now
    // that it no longer counts as done.
    EXPECT_EQ(state.needTaskArr(), (Ids{2, 12, 11}));
    EXPECT_EQ(lists.daily.front(), 11);
}

TEST_F(TaskStateTest, FinishingUpdatesListsAndMarkers)
{
    setVar("b", 1);
    setVar("wins", 1);
    setVar("other", 3);
    // Tasks 2 and 11 hold and are not done, so both markers light; 3 and 12 are unmet and 13
    // cannot be received.
    sync({2, 3}, {});
    EXPECT_TRUE(state.isTrueFun());
    EXPECT_TRUE(lists.mainMarker);
    EXPECT_TRUE(lists.dailyMarker);

    // The id is recorded as done before the finish step, so the lists are worked out with task 2
    // already done. Only the unmet 3 is then left in the main list, which puts out its marker,
    // while 11 keeps the daily one lit.
    state.addDone(2);
    state.onFinishTaskNotify(2);
    EXPECT_EQ(state.mainTaskArray(), (Ids{3}));
    EXPECT_EQ(lists.main, (Ids{3}));
    EXPECT_FALSE(lists.mainMarker);
    EXPECT_TRUE(lists.dailyMarker);

    state.addDone(11);
    state.onFinishTaskNotify(11);
    EXPECT_EQ(lists.daily.back(), 11); // done tasks go last
    EXPECT_FALSE(lists.dailyMarker);
    EXPECT_EQ(state.needTaskArr(), (Ids{3, 12}));
}

TEST_F(TaskStateTest, ProgressIsSeenThroughTheFirstVariableOnly)
{
    sync({}, {});
    const int builds = lists.dailyBuilds;
    // "other" is the second variable of task 11's condition and is not watched, so its change to 2
    // goes unnoticed.
    setVar("other", 2);
    state.valueFun();
    EXPECT_EQ(lists.dailyBuilds, builds);
    // Writing 0 to a variable that was never set is no progress either.
    setVar("wins", 0);
    state.valueFun();
    EXPECT_EQ(lists.dailyBuilds, builds);
    setVar("logins", 1);
    state.valueFun();
    EXPECT_EQ(lists.dailyBuilds, builds + 1);
    const auto progress = TaskManager::progressOf(TaskManager::getTaskConfig(11));
    ASSERT_TRUE(progress);
    EXPECT_EQ(progress->var, "wins");
    EXPECT_EQ(progress->target, 1);
}

TEST_F(TaskStateTest, GroupChangesAfterADoneIdAreSeen)
{
    // A main task the server still lists as current although it is done heads the tracked list.
    sync({1, 2}, {1});
    // Task 2 then starts to hold.
    ASSERT_EQ(state.needTaskArr().front(), 1);
    const int builds = lists.mainBuilds;
    setVar("b", 1);
    // The check has to look past the done id 1 at the head to notice that 2 went from unmet to
    // claimable; stopping there would leave the count unchanged.
    state.timerFun();
    EXPECT_EQ(lists.mainBuilds, builds + 1);
    EXPECT_EQ(lists.main.front(), 2);
}

TEST_F(TaskStateTest, LevelAndAttributeTriggers)
{
    sync({}, {});
    const int builds = lists.dailyBuilds;
    PlayerLevelUpNotify level;
    level.newLevel = 4;
    state.onPlayerLevelUp(level);
    PlayerAttributeCheckNotify attrs;
    // Key "49" does not trigger a rebuild; key "50", added to the same map below, does.
    attrs.attrMap.set("49", 3);
    state.onPlayerAttrCheck(attrs);
    EXPECT_EQ(lists.dailyBuilds, builds);
    level.newLevel = 5;
    state.onPlayerLevelUp(level);
    EXPECT_EQ(lists.dailyBuilds, builds + 1);
    attrs.attrMap.set("50", 30);
    state.onPlayerAttrCheck(attrs);
    EXPECT_EQ(lists.dailyBuilds, builds + 2);
}

TEST_F(TaskStateTest, ClearForgetsThePlayer)
{
    setVar("b", 1);
    sync({2}, {1});
    state.clear();
    EXPECT_TRUE(state.doneEverydayTasksArr().empty());
    EXPECT_TRUE(state.mainTaskArray().empty());
    EXPECT_TRUE(state.needTaskArr().empty());
    EXPECT_TRUE(state.taskLogic().priorList().empty());
    EXPECT_TRUE(lists.main.empty());
    // The registered condition must forget the done ids as well, or the next player would pass
    // checks on this one's tasks.
    EXPECT_FALSE(condition("finishedTaskIds", "[1]"));
}

} // namespace
} // namespace kv::events
