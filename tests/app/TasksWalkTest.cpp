// The tasks walked from the town: the right menu opens the task window; the daily "win a battle" stands at
// 0/1, a campaign battle won makes it claimable, a tap claims it and the world's awards reach the top bar; its
// experience raises the level out of battle and the forenotice tells what the level opens. A main task's GO
// opens its screen, and a restart keeps the finished task.
#include <gtest/gtest.h>

#include <string>

#include "app/PlayerScript.h"
#include "battle/formation/ContinualSkill.h"
#include "hud/top/CommonTopSprite.h"
#include "hud/town/MainMapFuncationTypeList.h"
#include "net/messages/records/player.h"
#include "tests/app/PlayerWalk.h"
#include "tests/support/TestSupport.h"
#include "world/ActMapUI.h"

namespace kv {
namespace {

using app::PlayerScript;
using app::PlayerState;

// The right menu rides on the common top bar.
const std::string kMenu(hud::CommonTopSprite::REG_UI_NAME);
const std::string kTasks(ui::WindowName::taskUI);
const std::string kForenotice(ui::WindowName::levelForenoticeUI);
const std::string kFormation(battle::ContinualSkill::REG_UI_NAME);
const std::string kCampaign(world::ActMapUI::REG_UI_NAME);

// The task window's rows as the player reads them: the row of a task is shown, and how many rows show their
// claim mark ("getReward") and their done mark ("accomplishPic").
bool rowShown(app::ClientApp& client, std::string_view task)
{
    return PlayerScript::boundsOf(client, kTasks, "task" + std::string(task)).has_value();
}

std::int32_t marked(app::ClientApp& client, std::string_view mark)
{
    return PlayerScript::countOf(client, kTasks, mark);
}

void openTasks(PlayerScript& script)
{
    script.waitUntil("the right menu on the top bar", [](app::ClientApp& client) {
        return PlayerScript::positionOf(client, kMenu, "clickImg").has_value();
    });
    script.tap(kMenu, "clickImg").waitFrames(test::PlayerWalk::kFps);
    script.tap(kMenu, "btn_task").waitForWindow(kTasks).waitFrames(test::PlayerWalk::kFps);
}

TEST(TasksWalk, ADailyBattleIsClaimedAndPaidAndAMainTaskLeadsToItsScreen)
{
    KV_WALK_NEEDS_GPU();
    test::PlayerWalk walk;
    // Past the novice guide, whose mask would take the taps. Level 6 needs 3600 for the next; the camp's
    // first stage pays 50 and the daily task 20 more.
    walk.addPlayer("tasker", "Tasker", [](net::messages::LocalPlayerInfo& info) {
        info.level = 6;
        info.exp = 3530;
    });
    auto script = walk.startLoggingIn("tasker");
    script->waitForWindow(ui::WindowName::headUI).waitFrames(test::PlayerWalk::kFps);
    openTasks(*script);
    script->waitUntil("the daily battle at 0/1", [&walk](app::ClientApp&) { return walk.showsText("0/1"); })
        .screenshot(walk.shotPath("tasks-daily"))
        .step("the daily tasks as drawn", test::frameMatchesGolden("app/tasks/daily.png"));
    script->tap(kTasks, "tabMain").waitFrames(test::PlayerWalk::kFps).screenshot(walk.shotPath("tasks-main"));
    script->tap(kTasks, "taskGo1001").waitForWindow(kFormation).waitFrames(test::PlayerWalk::kFps);
    script->screenshot(walk.shotPath("main-task-go"));
    script->tap(kFormation, "goBlack").waitUntil("the formation closed", [](app::ClientApp& client) {
        return !PlayerScript::isShown(client, battle::ContinualSkill::REG_UI_NAME);
    });
    script->tap(kTasks, "closeBtn").waitUntil("the task window closed", [](app::ClientApp& client) {
        return !PlayerScript::isShown(client, ui::WindowName::taskUI);
    });
    // A campaign battle from the town's camp: the campaign screen, then GO.
    const auto formationClosed = [](app::ClientApp& client) {
        return !PlayerScript::isShown(client, battle::ContinualSkill::REG_UI_NAME);
    };
    // GO takes no tap before the role stands on its stage: the player taps until the battle shows.
    script->tap(std::string(PlayerScript::kTown), std::string(hud::MainMapFuncationTypeList::GO))
        .waitForWindow(kCampaign)
        .tapUntil(kCampaign, "goButton", "the battle", [](app::ClientApp& client) {
            return PlayerScript::isShown(client, ui::WindowName::battleUI) ||
                   PlayerScript::isShown(client, ui::WindowName::battleWinLoseUI);
        });
    script->setTimeoutFrames(6000);
    script->waitForWindow(ui::WindowName::battleWinLoseUI).waitFrames(60);
    script->setTimeoutFrames(PlayerScript::kDefaultTimeoutFrames);
    script->tap(ui::WindowName::battleWinLoseUI, "commonOKButton")
        .waitForWindow(kCampaign)
        .waitUntil("no formation over the campaign", formationClosed)
        .tap(kCampaign, "backButton")
        .waitUntil("back in the town", [](app::ClientApp& client) {
            return !PlayerScript::isShown(client, ui::WindowName::battleUI) &&
                   PlayerScript::isShown(client, ui::WindowName::headUI);
        });
    script->waitFrames(test::PlayerWalk::kFps);
    openTasks(*script);
    script->screenshot(walk.shotPath("tasks-claimable"));
    std::int32_t goldBefore = 0;
    script->waitUntil("the battle's gold kept", [&](app::ClientApp&) {
        goldBefore = walk.state().roleOf("tasker", walk.serverId())->info.gold;
        return goldBefore > 0;
    });
    script->tap(kTasks, "task2001");
    script->waitFrames(2).screenshot(walk.shotPath("tasks-claim-tips"));
    script->waitUntil("the world paid the daily task", [&](app::ClientApp&) {
        return walk.state().roleOf("tasker", walk.serverId())->info.gold == goldBefore + 50;
    });
    script->waitUntil("the top bar shows the new gold",
                      [&](app::ClientApp&) { return walk.showsText(std::to_string(goldBefore + 50)); });
    script->waitForWindow(kForenotice).waitFrames(test::PlayerWalk::kFps).screenshot(walk.shotPath("forenotice"));
    script->step("the forenotice as drawn", test::frameMatchesGolden("app/tasks/forenotice.png"));
    script->waitUntil("the forenotice closes by itself", [](app::ClientApp& client) {
        return !PlayerScript::isShown(client, ui::WindowName::levelForenoticeUI);
    });
    script->waitFrames(test::PlayerWalk::kFps).screenshot(walk.shotPath("tasks-claimed"));
    ASSERT_TRUE(walk.play(*script, 60000)) << walk.why();
    EXPECT_EQ(walk.state().roleOf("tasker", walk.serverId())->info.level, 7u);
    const std::int32_t paidGold = walk.state().roleOf("tasker", walk.serverId())->info.gold;

    // A restart of the world and the client keeps the finished daily task.
    walk.stopClient();
    walk.restartWorld();
    walk.startClient();
    auto again = walk.script();
    // The client remembers the account from its first run.
    test::PlayerWalk::logIn(*again, "tasker", true);
    again->waitForWindow(ui::WindowName::headUI).waitFrames(test::PlayerWalk::kFps);
    openTasks(*again);
    again->screenshot(walk.shotPath("tasks-after-restart"))
        .step("the finished task after the restart", test::frameMatchesGolden("app/tasks/after-restart.png"));
    // Tapped again, the finished task is not claimed: the world pays nothing more.
    again->tap(kTasks, "task2001").waitFrames(test::PlayerWalk::kFps * 2);
    ASSERT_TRUE(walk.play(*again, 20000)) << walk.why();
    EXPECT_EQ(walk.state().roleOf("tasker", walk.serverId())->info.gold, paidGold);
}

// Back at the login scene (the world restarted and refused the session), none of the first player's tasks is
// left in the client; a second account then finds its own.
TEST(TasksWalk, ASecondAccountFindsNoneOfTheFirstsTasks)
{
    KV_WALK_NEEDS_GPU();
    test::PlayerWalk walk;
    const auto record = [](net::messages::LocalPlayerInfo& info) { info.level = 6; };
    walk.addPlayer("first", "First", record);
    walk.addPlayer("second", "Second", record);
    auto script = walk.startLoggingIn("first");
    script->waitForWindow(ui::WindowName::headUI).waitFrames(test::PlayerWalk::kFps);
    openTasks(*script);
    // The day's login task is claimable at once, and of a new player's tasks the only one done by a tap: then one
    // row shows the done mark and none a claim.
    script->tap(kTasks, "task2002").waitUntil("the login task shown done", [](app::ClientApp& client) {
        return rowShown(client, "2002") && marked(client, "accomplishPic") == 1 && marked(client, "getReward") == 0;
    });
    script->waitFrames(test::PlayerWalk::kFps);
    script->then([&walk] { walk.restartWorld(); });
    script->deactivate().activate();
    script->waitForWindow(ui::WindowName::messageBoxUI);
    script->tap(ui::WindowName::messageBoxUI, "buttonOK");
    test::PlayerWalk::logIn(*script, "second", true);
    script->waitForWindow(ui::WindowName::headUI).waitFrames(test::PlayerWalk::kFps);
    openTasks(*script);
    script->waitUntil("the second player's own login task, still to claim", [](app::ClientApp& client) {
        return rowShown(client, "2002") && marked(client, "getReward") >= 1;
    });
    // The first player's done task would show its done mark to the second.
    script->step("nothing of the first player's tasks", [](app::ClientApp& client, std::string& why) {
        if (marked(client, "accomplishPic") != 0) {
            why = "a task of the first player is shown done";
            return PlayerScript::Status::Failed;
        }
        return PlayerScript::Status::Done;
    });
    script->screenshot(walk.shotPath("second-account-tasks"));
    ASSERT_TRUE(walk.play(*script, 30000)) << walk.why();
}

} // namespace
} // namespace kv
