/*
 * Checks which achievements the manager asks the server to finish, and when. A manual loop drives
 * its periodic check, the sender passed to start() collects the ids asked for, and recorded views
 * show what is refreshed. Cases change the player's records and the variable "x", then advance the
 * loop by one check and compare the ids.
 */
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include "events/EventServices.h"
#include "events/task/SuccessManager.h"
#include "game/RunContext.h"
#include "game/player/ConditionManager.h"
#include "game/player/DynamicVarStore.h"
#include "game/player/DynamicVars.h"
#include "net/messages/mail/success.h"
#include "platform/EventLoop.h"
#include "tests/support/FeatureRun.h"

namespace kv::events {
namespace {

using namespace net::messages;
using Ids = std::vector<std::int32_t>;

// Cover group 7 with three levels; 20 is disabled, 30 holds on its own, 40 needs "x" >= 1.
constexpr const char* kTable = R"([
    {"successId": 1, "kind": "IconShow", "coverFlag": 7, "coverLevel": 1},
    {"successId": 2, "kind": "IconShow", "coverFlag": 7, "coverLevel": 2},
    {"successId": 3, "kind": "IconShow", "coverFlag": 7, "coverLevel": 3, "condition": {"playerIntGE": {"x": 1}}},
    {"successId": 20, "kind": "IconShow", "isDisabled": true},
    {"successId": 30, "kind": "Hidden"},
    {"successId": 40, "kind": "IconShow", "condition": {"playerIntGE": {"x": 1}}}
])";

// Keeps one list per refresh call, so a case can tell what the latest refresh covered.
struct RecordingViews : AchievementViews {
    void refreshSuccess(const Ids& ids) override { refreshed.push_back(ids); }
    std::vector<Ids> refreshed;
};

class SuccessManagerTest : public ::testing::Test {
protected:
    // The case's run: the game context and the player's variables.
    kv::test::FeatureRun<events::EventServices> m_caseRun;
    void SetUp() override
    {
        // Registers the player variable conditions, "playerIntGE" among them. A name nobody
        // registered counts as holding, so without this call the rows that need "x" would be asked
        // too early.
        game::DynamicVarManager::regConditions();
        rapidjson::Document table;
        ASSERT_EQ(base::JSONUtil::parse(table, kTable), "");
        manager.initConfig(table);
        manager.start(loop, [this](const net::NetCommandPtr& cmd) {
            // Only finish requests are collected; any other command passes by unnoticed.
            if (const auto* request = dynamic_cast<const PlayerFinishSuccessRequest*>(cmd.get()))
                asked.push_back(static_cast<std::int32_t>(request->successId));
        });
    }
    // The given ids replace the earlier done list and are not added to it. The cover cases depend
    // on this: after {3}, a notify with {2} makes 3 open again.
    void records(Ids done)
    {
        PlayerSuccessInfoNotify info;
        info.successRecorder = std::make_shared<SuccessRecorder>();
        info.successRecorder->doneSuccesses.assign(done.begin(), done.end());
        manager.onPlayerSuccessInfoCheck(info);
    }
    void finish(std::int32_t id)
    {
        PlayerFinishSuccessNotify notify;
        notify.successId = static_cast<std::uint32_t>(id);
        manager.onPlayerFinishSuccess(notify);
    }
    // The asks of one tick.
    Ids tick()
    {
        // Cleared first, so the result holds the asks of this one step and not those of earlier
        // ticks.
        asked.clear();
        loop.advance(SuccessManager::CHECK_MS);
        return asked;
    }

    // The manager uses the loop and the views, so both are declared before it and are destroyed
    // after it.
    platform::ManualLoop loop;
    RecordingViews views;
    SuccessManager manager{&views};
    Ids asked;
};

TEST_F(SuccessManagerTest, KeepsOnlyIconShowRows)
{
    // The kind alone decides: 20 stays in the list although it is disabled, while 30 is dropped.
    EXPECT_EQ(manager.getSucessIdAsArr(), (std::vector<std::string>{"1", "2", "3", "20", "40"}));
    EXPECT_EQ(manager.getSuccessConfig(30), nullptr);
}

TEST_F(SuccessManagerTest, BeforeTheRecordsNothingIsDoneAndWhatHoldsIsAskedAtTheFirstTick)
{
    // 1 and 2 name no condition, 40 one that holds, 3 an unknown name (no feature registered it); 20 is off.
    game::DynamicVarManager::playerVar().addIntVar("x", 1);
    rapidjson::Document table;
    ASSERT_EQ(base::JSONUtil::parse(table, R"([{"successId": 3, "kind": "IconShow", "condition": {"nobodysName": 5}},
        {"successId": 20, "kind": "IconShow", "isDisabled": true}, {"successId": 40, "kind": "IconShow",
        "condition": {"playerIntGE": {"x": 1}}}])"),
              "");
    manager.initConfig(table);
    EXPECT_EQ(tick(), (Ids{3, 40}));
    // Without records a finish notify marks nothing as done and refreshes no view.
    finish(1);
    EXPECT_FALSE(manager.successIsDone(1));
    EXPECT_TRUE(views.refreshed.empty());
}

TEST_F(SuccessManagerTest, CoverGroupsAndDisabledRows)
{
    struct Case {
        const char* what;
        Ids done;
        bool xHolds;
        Ids asked;
    };
    // A done level covers the lower ones of its group: with 2 done, 1 is settled and only 3 can
    // still be asked. Row 40 is in no group and follows "x" alone.
    const Case cases[] = {
        {"level 3 done: 1 and 2 never asked", {3}, true, {40}},
        {"only 2 done: 1 not, 3 when it holds", {2}, true, {3, 40}},
        {"only 2 done, 3 does not hold", {2}, false, {}},
        {"nothing done", {}, false, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The value is set, not summed: after two rows with 1, the 0 makes the condition fail.
        game::DynamicVarManager::playerVar().addIntVar("x", c.xHolds ? 1 : 0);
        records(c.done);
        // Row 40 is expected in two rows running, one tick apart, so new records also drop the
        // wait on an ask already sent.
        EXPECT_EQ(tick(), c.asked);
    }
}

TEST_F(SuccessManagerTest, AnUnconfirmedAchievementIsAskedAgainOnlyAfterTenSeconds)
{
    records({1, 2, 3});
    game::DynamicVarManager::playerVar().addIntVar("x", 1);
    EXPECT_EQ(tick(), (Ids{40}));
    int asks = 0;
    // The first ask counts as time 0. The loop covers the ticks before ASK_AGAIN_MS, all silent,
    // and the tick after it is the first to reach the limit.
    for (std::int64_t t = SuccessManager::CHECK_MS; t < SuccessManager::ASK_AGAIN_MS; t += SuccessManager::CHECK_MS)
        asks += static_cast<int>(tick().size());
    EXPECT_EQ(asks, 0);
    EXPECT_EQ(tick(), (Ids{40}));
    finish(40);
    EXPECT_TRUE(manager.successIsDone(40));
    EXPECT_EQ(views.refreshed.back(), (Ids{40}));
    loop.advance(SuccessManager::ASK_AGAIN_MS);
    EXPECT_TRUE(tick().empty());
}

TEST_F(SuccessManagerTest, ClearingThePlayerForgetsTheRecords)
{
    records({1});
    manager.clearPlayer();
    EXPECT_FALSE(manager.successIsDone(1));
    // Rows 1 and 2 have no condition and would be asked if the check still ran, so the empty tick
    // shows that clearing stops the asking.
    EXPECT_TRUE(tick().empty());
    // The next player's records start the asking again.
    records({1, 2, 3});
    // "x" has not been set in this case, and an unset variable does not reach 1, so 40 is held
    // back.
    EXPECT_EQ(tick(), (Ids{}));
    game::DynamicVarManager::playerVar().addIntVar("x", 1);
    EXPECT_EQ(tick(), (Ids{40}));
}

} // namespace
} // namespace kv::events
