// The activities walked from the town: the activity building opens the list, an open stage card the detail
// pop-up; a difficulty and Enter lead through the formation screen to a type-101 battle and its result, and the
// list shows one challenge fewer and the cooldown. Enter again offers to skip the cooldown for money, which the
// world charges; a restart of the world and the client keeps the counters.
#include <gtest/gtest.h>

#include <string>

#include <rapidjson/document.h>

#include "app/PlayerScript.h"
#include "base/JSONUtil.h"
#include "battle/formation/ContinualSkill.h"
#include "hud/town/MainMapFuncationTypeList.h"
#include "net/messages/records/player.h"
#include "tests/app/PlayerWalk.h"
#include "tests/support/TestSupport.h"

namespace kv {
namespace {

using app::PlayerScript;
using app::PlayerState;

const std::string kList(ui::WindowName::activityUI);
const std::string kDetail(ui::WindowName::activityParticular);
const std::string kFormation(battle::ContinualSkill::REG_UI_NAME);
// Activity battles end on the simple result screen.
const std::string kResult(ui::WindowName::battleWinLoseUI);
const std::string kConfirm(ui::WindowName::confirmBoxUI);

std::int32_t storedCount(test::PlayerWalk& walk, const std::string& user, const char* key)
{
    const std::string kept = walk.featureOf(user, "activity");
    rapidjson::Document doc;
    if (kept.empty() || !base::JSONUtil::parse(doc, kept).empty())
        return -1;
    return base::JSONUtil::getInt(&doc, {key}, -1);
}

// The login bonus pops up for a player past level 11: closed first; then the town's activity building opens
// the list.
void openFirstActivity(PlayerScript& script)
{
    test::PlayerWalk::closeLoginBonus(script);
    script.tap(std::string(PlayerScript::kTown), std::string(hud::MainMapFuncationTypeList::ACTIVITY))
        .waitForWindow(kList)
        .waitFrames(test::PlayerWalk::kFps);
}

// Enter, the formation's start, the battle to its result and back to the list.
void fightFromDetail(PlayerScript& script, test::PlayerWalk& walk, const std::string& shot)
{
    script.waitForWindow(kFormation).waitFrames(4).tap(kFormation, "btn_bettle");
    script.setTimeoutFrames(6000);
    script.waitForWindow(kResult).waitFrames(60).screenshot(walk.shotPath(shot));
    script.setTimeoutFrames(PlayerScript::kDefaultTimeoutFrames);
    script.tap(kResult, "commonOKButton").waitUntil("back at the activity list", [](app::ClientApp& client) {
        return !PlayerScript::isShown(client, ui::WindowName::battleUI) && PlayerScript::isShown(client, kList);
    });
    script.waitFrames(test::PlayerWalk::kFps);
}

TEST(ActivityWalk, AChallengeFromTheTownIsFoughtCountedCooledAndSkippedForMoney)
{
    KV_WALK_NEEDS_GPU();
    test::PlayerWalk walk;
    // The activities open at level 16; the cooldown's skip costs 10.
    walk.addPlayer("hunter", "Hunter", [](net::messages::LocalPlayerInfo& info) {
        info.level = 20;
        info.money = 30;
    });
    auto script = walk.startLoggingIn("hunter");
    script->waitForWindow(ui::WindowName::headUI).waitFrames(test::PlayerWalk::kFps);
    openFirstActivity(*script);
    script->screenshot(walk.shotPath("activity-list"))
        .step("the list as drawn", test::frameMatchesGolden("app/activity/list.png"));
    script->tap(kList, "tollGate0").waitForWindow(kDetail).waitFrames(test::PlayerWalk::kFps);
    script->screenshot(walk.shotPath("activity-detail"))
        .step("the detail as drawn", test::frameMatchesGolden("app/activity/detail.png"));
    // The level-20 row is the highest the player reaches; the first row is chosen by a tap and back.
    script->tap(kDetail, "btn_Item0").waitFrames(test::PlayerWalk::kFps);
    script->tap(kDetail, "btn_Item1").waitFrames(test::PlayerWalk::kFps);
    script->tap(kDetail, "cmdEnter");
    fightFromDetail(*script, walk, "activity-result");
    script->waitUntil("the world counted the challenge",
                      [&](app::ClientApp&) { return storedCount(walk, "hunter", "used") == 1; });
    script->waitUntil("the cooldown runs on the list", [&walk](app::ClientApp&) {
        for (const std::string& text : walk.visibleTexts())
            if (text.find("后可再次挑战") != std::string::npos)
                return true;
        return false;
    });
    script->screenshot(walk.shotPath("activity-list-after"));
    // Enter again: the cooldown stands in the way; the player pays to skip it.
    script->tap(kList, "tollGate0").waitForWindow(kDetail).waitFrames(test::PlayerWalk::kFps);
    script->tap(kDetail, "cmdEnter").waitForWindow(kConfirm).waitFrames(4);
    script->screenshot(walk.shotPath("activity-cooldown-confirm"));
    script->tap(kConfirm, "buttonYes");
    fightFromDetail(*script, walk, "activity-result-2");
    script->waitUntil("the world charged the skip and counted the second challenge", [&](app::ClientApp&) {
        return walk.state().roleOf("hunter", walk.serverId())->info.money == 20 &&
               storedCount(walk, "hunter", "used") == 2;
    });
    ASSERT_TRUE(walk.play(*script, 60000)) << walk.why();

    // A restart of the world and the client keeps the counters: one challenge of the day's three is left.
    walk.stopClient();
    walk.restartWorld();
    EXPECT_EQ(storedCount(walk, "hunter", "used"), 2);
    walk.startClient();
    auto again = walk.script();
    test::PlayerWalk::logIn(*again, "hunter", true);
    again->waitForWindow(ui::WindowName::headUI).waitFrames(test::PlayerWalk::kFps);
    openFirstActivity(*again);
    again->screenshot(walk.shotPath("activity-after-restart"));
    ASSERT_TRUE(walk.play(*again, 20000)) << walk.why();
    EXPECT_EQ(storedCount(walk, "hunter", "used"), 2);
}

} // namespace
} // namespace kv
