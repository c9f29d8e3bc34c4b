/*
 * Claims tasks and achievements over the protocol and checks that the world decides them on its
 * own counts of logins and won battles, pays the reward itself and keeps the result. A test
 * typically enters, wins a stage to raise the counts, claims, and then looks for a finish notice
 * or reads the player's record. A refused claim brings no finish notice, so requests are followed
 * by a probe whose answer shows that the earlier ones are dealt with. Moving the shared clock
 * turns the day, and a restart between two entries shows what was stored.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "net/messages/bag/playerBag.h"
#include "net/messages/login/player.h"
#include "net/messages/mail/success.h"
#include "net/messages/mail/task.h"
#include "net/messages/mail/vars.h"
#include "net/messages/map/actMap.h"
#include "net/messages/records/playerBag.h"
#include "server/features/TaskFeature.h"
#include "tests/server/WorldFeatureFixture.h"

using namespace kv;
using namespace kv::net::messages;
using kv::world::TaskFeature;
using kv::world::test::WorldFeatureFixture;
using kv::world::test::WorldTestClient;

namespace {

using Ids = std::vector<std::uint32_t>;

class TaskFeatureTest : public WorldFeatureFixture {
protected:
    // A player at the demo's task level (taskOpenLevel) unless told.
    std::unique_ptr<WorldTestClient> player(const std::string& user, bool create, std::uint32_t level = kTaskLevel)
    {
        auto c = client<PlayerTaskSyncNotify, PlayerTaskCheckNotify, PlayerFinishTaskNotify, PlayerNextTaskNotify,
                        PlayerTaskResetNotify, PlayerSuccessInfoNotify, PlayerFinishSuccessNotify,
                        PlayerDynamicVarChangeNotify, PlayerGoldCheckNotify, PlayerMoneyChangeNotify,
                        PlayerExpCheckNotify, PlayerBagItemCheckNotify, PlayerLevelUpNotify, PassActMapAnswer>();
        // Entry counts as complete at the success records, so the task lists and variables the
        // tests read must come before them. The level is written only for a new character; a
        // returning one keeps what was stored.
        enter<PlayerSuccessInfoNotify>(*c, user, create ? "Hero" + user : "", [create, level](LocalPlayerInfo& info) {
            if (create)
                info.level = level;
        });
        return c;
    }
    static constexpr std::uint32_t kTaskLevel = 3;
    // Looks only in the newest variable notice, so a count has to be in that one. The -1 for a
    // missing name or notice keeps "not sent" apart from a count that is really 0.
    std::int32_t intVar(WorldTestClient& c, const std::string& name)
    {
        const auto vars = c.last<PlayerDynamicVarChangeNotify>();
        const std::int32_t* value = vars ? vars->intVars.find(name) : nullptr;
        return value ? *value : -1;
    }
    // Claims the task and lets the world answer, then a probe it answers after it.
    void claim(WorldTestClient& c, std::uint32_t taskId)
    {
        auto request = std::make_shared<PlayerFinishTaskRequest>();
        request->taskId = taskId;
        c.client.sendNetComamnd(request);
        settle(c);
    }
    // Every answer to what was sent so far has arrived: the world answers in order.
    void settle(WorldTestClient& c)
    {
        // The stage asked for here gets an answer without adding a win, so the probe leaves the
        // counts the tests check as they are.
        const std::size_t before = c.count<PassActMapAnswer>();
        auto probe = std::make_shared<PassActMapRequest>();
        probe->actMapCode = "noSuchStage";
        c.client.sendNetComamnd(probe);
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(waitFor([&] { return c.count<PassActMapAnswer>() > before; }));
    }
    void winStage(WorldTestClient& c)
    {
        const std::size_t before = c.count<PassActMapAnswer>();
        auto pass = std::make_shared<PassActMapRequest>();
        pass->actMapCode = "a0101";
        c.client.sendNetComamnd(pass);
        ASSERT_TRUE(waitFor([&] { return c.count<PassActMapAnswer>() > before; }));
        // The stage's answer may come ahead of the changed counts, so a second round is waited
        // for.
        settle(c);
    }
    // Searches everything the client has received so far, so it stays true after the first finish.
    // A second claim has to be judged by the money or a notice count instead.
    bool finished(WorldTestClient& c, std::uint32_t taskId)
    {
        for (const auto& cmd : c.received)
            if (const auto notify = std::dynamic_pointer_cast<PlayerFinishTaskNotify>(cmd))
                if (notify->taskId == taskId)
                    return true;
        return false;
    }
};

TEST_F(TaskFeatureTest, EntryCountsTheLoginAndSendsTheListsAndRecords)
{
    auto c = player("tia", true);
    EXPECT_EQ(intVar(*c, "taskLogins"), 1);
    EXPECT_EQ(intVar(*c, "taskDayLogins"), 1);
    EXPECT_EQ(intVar(*c, "taskDayWins"), 0);
    ASSERT_EQ(c->count<PlayerTaskCheckNotify>(), 1u);
    const auto sync = c->last<PlayerTaskSyncNotify>();
    ASSERT_TRUE(sync);
    EXPECT_EQ(sync->doingTasks, (Ids{1001})) << "the main chain starts at its first task";
    EXPECT_TRUE(sync->doneTasks.empty());
    ASSERT_TRUE(c->last<PlayerSuccessInfoNotify>()->successRecorder);
    EXPECT_TRUE(c->last<PlayerSuccessInfoNotify>()->successRecorder->doneSuccesses.empty());
}

TEST_F(TaskFeatureTest, AClaimIsCheckedOnTheWorldsCountsAndPaidByTheWorld)
{
    auto c = player("ivo", true);
    claim(*c, 2001);
    EXPECT_FALSE(finished(*c, 2001)) << "no battle won yet";
    claim(*c, 1002);
    EXPECT_FALSE(finished(*c, 1002)) << "not the current main task";
    // No outcome is checked for this id, but the probe inside claim still has to be answered after
    // it.
    claim(*c, 4242);

    const auto before = state->roleOf("ivo", "1")->info;
    winStage(*c);
    EXPECT_EQ(intVar(*c, "taskDayWins"), 1);
    EXPECT_EQ(intVar(*c, "taskWins"), 1);
    // Taken after the battle, which may pay something of its own, so the differences below are the
    // task's reward alone: 50 money and 20 gold.
    const auto afterBattle = state->roleOf("ivo", "1")->info;
    claim(*c, 1001);
    ASSERT_TRUE(finished(*c, 1001));
    const auto paid = state->roleOf("ivo", "1")->info;
    EXPECT_EQ(paid.money, afterBattle.money + 50);
    EXPECT_EQ(paid.gold, afterBattle.gold + 20);
    EXPECT_EQ(c->last<PlayerMoneyChangeNotify>()->moneyCurrent, paid.money);
    EXPECT_EQ(c->last<PlayerGoldCheckNotify>()->gold, paid.gold);
    EXPECT_EQ(c->last<PlayerExpCheckNotify>()->expChange, 10);
    EXPECT_GT(paid.money, before.money);
    ASSERT_TRUE(c->last<PlayerNextTaskNotify>());
    EXPECT_EQ(c->last<PlayerNextTaskNotify>()->nextTaskIds, (Ids{1002}));

    // A second claim of a done task pays nothing.
    claim(*c, 1001);
    EXPECT_EQ(state->roleOf("ivo", "1")->info.money, paid.money);

    // The login daily gives an item into the bag.
    claim(*c, 2002);
    ASSERT_TRUE(finished(*c, 2002));
    const auto bag = c->last<PlayerBagItemCheckNotify>();
    ASSERT_TRUE(bag);
    ASSERT_FALSE(bag->items.empty());
    EXPECT_EQ(bag->items.back()->itemInfo->itemCode, "potionRed");
}

// Tasks open at the number settings' level, as the client offers them: a claim below it is refused however
// done the task is, and the same claim pays once the level is reached.
TEST_F(TaskFeatureTest, AClaimBelowTheTaskLevelIsRefused)
{
    auto c = player("low", true, kTaskLevel - 1);
    winStage(*c);
    claim(*c, 1001);
    EXPECT_FALSE(finished(*c, 1001));
    const auto refused = state->roleOf("low", "1")->info;
    state->updateRecord(refused.playerId, [](LocalPlayerInfo& info) { info.level = kTaskLevel; });
    claim(*c, 1001);
    EXPECT_TRUE(finished(*c, 1001));
    EXPECT_EQ(state->roleOf("low", "1")->info.gold, refused.gold + 20);
}

TEST_F(TaskFeatureTest, DoneTasksAndCountsOutliveARestartAndDailiesStartOverNextDay)
{
    {
        auto c = player("kai", true);
        winStage(*c);
        claim(*c, 2001);
        claim(*c, 1001);
        ASSERT_TRUE(finished(*c, 2001));
    }
    startWorld();
    {
        auto c = player("kai", false);
        const auto sync = c->last<PlayerTaskSyncNotify>();
        // Listed in the order they were claimed, the daily before the main task.
        EXPECT_EQ(sync->doneTasks, (Ids{2001, 1001}));
        EXPECT_EQ(sync->doingTasks, (Ids{1002}));
        EXPECT_EQ(intVar(*c, "taskWins"), 1);
        EXPECT_EQ(intVar(*c, "taskLogins"), 1) << "kept, and the day's second login counts no more";
        // The day turns while the player stays: the dailies and the day's counts start over.
        now += 86400;
        // The player sends nothing here: the world has to notice the new day itself while the loop
        // advances a second, and tell the client.
        const std::size_t resets = c->count<PlayerTaskResetNotify>();
        loop.advance(1000);
        ASSERT_TRUE(waitFor([&] { return c->count<PlayerTaskResetNotify>() > resets; }));
        settle(*c);
        EXPECT_TRUE(c->last<PlayerTaskResetNotify>()->resetFlg);
        // The daily 2001 is open again while the main chain keeps its place.
        EXPECT_EQ(c->last<PlayerTaskSyncNotify>()->doneTasks, (Ids{1001}));
        EXPECT_EQ(intVar(*c, "taskDayWins"), 0);
        EXPECT_EQ(intVar(*c, "taskWins"), 1);
    }
}

TEST_F(TaskFeatureTest, LoginsCountOncePerDay)
{
    // Each row: the days the clock moves before the login, then the counts the login leaves.
    struct Login {
        std::int64_t days;
        std::int32_t lifetime;
        std::int32_t today;
    };
    // The moves add up to days 0, 0, 0, 1, 1 and 4. A return on the same day adds nothing, and the
    // gap of three days adds one login, not three, so the lifetime count ends at 3.
    const Login logins[] = {{0, 1, 1}, {0, 1, 1}, {0, 1, 1}, {1, 2, 1}, {0, 2, 1}, {3, 3, 1}};
    bool create = true;
    for (const Login& login : logins) {
        now += login.days * 86400;
        // The client lives for one turn of this loop, so each row is a separate login to the same
        // world.
        auto c = player("lia", create);
        create = false;
        EXPECT_EQ(intVar(*c, "taskLogins"), login.lifetime) << "after " << login.days << " days";
        EXPECT_EQ(intVar(*c, "taskDayLogins"), login.today);
    }
}

TEST_F(TaskFeatureTest, AchievementsAreCheckedByTheWorldAndKept)
{
    {
        auto c = player("uma", true);
        // A refusal shows as an unchanged number of finish notices, which proves something only
        // once settle has returned.
        auto ask = [&](std::uint32_t id) {
            auto request = std::make_shared<PlayerFinishSuccessRequest>();
            request->successId = id;
            c->client.sendNetComamnd(request);
            settle(*c);
        };
        ask(1);
        EXPECT_EQ(c->count<PlayerFinishSuccessNotify>(), 0u) << "no battle won yet";
        ask(20);
        ask(30);
        EXPECT_EQ(c->count<PlayerFinishSuccessNotify>(), 0u) << "disabled or not an achievement";
        winStage(*c);
        ask(1);
        ASSERT_EQ(c->count<PlayerFinishSuccessNotify>(), 1u);
        EXPECT_EQ(c->last<PlayerFinishSuccessNotify>()->successId, 1u);
        // Asked again while the battle still counts as won, so only the record of the first time
        // stands in the way.
        ask(1);
        EXPECT_EQ(c->count<PlayerFinishSuccessNotify>(), 1u) << "once";
    }
    startWorld();
    auto c = player("uma", false);
    EXPECT_EQ(c->last<PlayerSuccessInfoNotify>()->successRecorder->doneSuccesses, (Ids{1}));
}

TEST_F(TaskFeatureTest, ACountTheClientCannotRaiseIsNotPaid)
{
    // The arena's count is the world's own: a client cannot raise it, so the arena daily is not paid.
    auto c = player("eva", true);
    claim(*c, 2003);
    EXPECT_FALSE(finished(*c, 2003));
    // A sent 0 rather than -1, so the world does keep this count.
    EXPECT_EQ(intVar(*c, "taskDayArena"), 0);
}

} // namespace
