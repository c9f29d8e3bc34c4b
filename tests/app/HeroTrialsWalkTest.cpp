// The hero trials walked from the town: the trial building opens the list, a summoned hero's trial its
// detail, and a challenge plays its battle; the detail comes back with one attempt fewer. A second trial,
// three waves deep in the world's records, is swept: the results show pass by pass while the chest tip stays
// silent, the sweep's chests feed the soul, and a restart of the world keeps every record.
#include <gtest/gtest.h>

#include <string>

#include "app/PlayerScript.h"
#include "hud/town/MainMapFuncationTypeList.h"
#include "net/messages/records/player.h"
#include "tests/app/PlayerWalk.h"
#include "tests/support/TestSupport.h"

namespace kv {
namespace {

using app::PlayerScript;
using app::PlayerState;

const std::string kTown(PlayerScript::kTown);
const std::string kList(ui::WindowName::MercenaryCopyUI);
const std::string kDetail(ui::WindowName::MercenaryCopyDetailUI);
const std::string kResults(ui::WindowName::ClearItemAdd);
const std::string kChestTip(ui::WindowName::ChestItemTipUI);

void enterTown(app::PlayerScript& script, bool again)
{
    test::PlayerWalk::logIn(script, "trier", again);
    // The day's login bonus greets the player first.
    test::PlayerWalk::closeLoginBonus(script);
    // The trial building stands far right of the first screen: the town is dragged along until it shows.
    script.drag(kTown, std::string(hud::MainMapFuncationTypeList::RANKING),
                std::string(hud::MainMapFuncationTypeList::GO), 12);
    script.waitFrames(test::PlayerWalk::kFps);
}

TEST(HeroTrialsWalk, APlayerChallengesAHerosTrialFromTheTown)
{
    KV_WALK_NEEDS_GPU();
    test::PlayerWalk walk;
    // Past the trials' open level and the novice guide, VIP enough to sweep, stamina for three attempts.
    const std::string playerId = walk.addPlayer("trier", "Trier", [](net::messages::LocalPlayerInfo& info) {
        info.level = 30;
        info.vipLevel = 5;
        info.sp = 60;
    });
    // The second hero's trial stands at its second difficulty, three waves reached: enough to sweep.
    walk.state().setFeatureState(playerId, "heroTrials",
                                 R"({"day":-1,"trials":{"2":{"max":1,"doing":1,"wave":3,"value":150,"used":0,)"
                                 R"("bought":0}}})");
    walk.startClient();
    constexpr std::int32_t fps = test::PlayerWalk::kFps;
    auto script = walk.script();
    enterTown(*script, false);
    script->screenshot(walk.shotPath("trials-town"));
    script->tap(kTown, std::string(hud::MainMapFuncationTypeList::MERCENARYCOPY)).waitForWindow(kList);
    script->waitFrames(fps).screenshot(walk.shotPath("trials-list"));
    script->step("the trial list", test::frameMatchesGolden("trials/list.png"));
    script->tap(kList, "trial1").waitForWindow(kDetail);
    script->waitFrames(fps).screenshot(walk.shotPath("trial-detail"));
    script->tap(kDetail, "btnEnter");
    script->waitFrames(fps * 3).screenshot(walk.shotPath("trial-entered"));
    script->setTimeoutFrames(6000);
    script->waitForWindow(ui::WindowName::battleWinLoseUI).waitFrames(30).screenshot(walk.shotPath("trial-battle"));
    script->setTimeoutFrames(PlayerScript::kDefaultTimeoutFrames);
    script->tap(ui::WindowName::battleWinLoseUI, "commonOKButton").waitForWindow(kDetail);
    script->waitUntil("one attempt fewer", [&walk](app::ClientApp&) { return walk.showsText("7/8"); });
    script->waitFrames(fps).screenshot(walk.shotPath("trial-after-battle"));

    // Back to the list and into the second hero's trial, which is swept.
    script->tap(kDetail, "backButton").waitForWindow(kList).waitFrames(fps);
    script->tap(kList, "trial2").waitForWindow(kDetail);
    script->waitUntil("the second trial's progress", [&walk](app::ClientApp&) { return walk.showsText("50.0%"); });
    script->waitFrames(fps).screenshot(walk.shotPath("trial-sweepable"));
    script->step("the trial detail", test::frameMatchesGolden("trials/detail.png"));
    script->tap(kDetail, "btnClear").waitForWindow(kResults);
    script->waitUntil("the first pass", [&walk](app::ClientApp&) { return walk.showsText("第1次扫荡"); });
    script->step("one pass at a time", [&walk](app::ClientApp& client, std::string& why) {
        if (walk.showsText("第2次扫荡")) {
            why = "the second pass came with the first";
            return PlayerScript::Status::Failed;
        }
        if (PlayerScript::isShown(client, kChestTip)) {
            why = "the chest tip spoke during the sweep";
            return PlayerScript::Status::Failed;
        }
        return PlayerScript::Status::Done;
    });
    script->waitUntil("the third pass", [&walk](app::ClientApp&) { return walk.showsText("第3次扫荡"); });
    // The last pass's gold and experience count up and its four gains appear, one a second.
    script->waitFrames(fps * 5).screenshot(walk.shotPath("trial-swept"));
    script->step("the sweep results", test::frameMatchesGolden("trials/sweep-results.png"));
    script->step("the chest tip silent", [](app::ClientApp& client, std::string& why) {
        if (!PlayerScript::isShown(client, kChestTip))
            return PlayerScript::Status::Done;
        why = "the chest tip spoke during the sweep";
        return PlayerScript::Status::Failed;
    });
    script->tap(kResults, "backBtn").waitUntil("the results closed", [](app::ClientApp& client) {
        return !PlayerScript::isShown(client, kResults);
    });
    script->waitUntil("the sweep's attempt counted", [&walk](app::ClientApp& client) {
        return PlayerScript::isShown(client, kDetail) && walk.showsText("7/8") && !walk.showsText("8/8");
    });
    script->waitFrames(fps).screenshot(walk.shotPath("trial-after-sweep"));
    ASSERT_TRUE(walk.play(*script, 120000)) << walk.why();
    // Each of the three chests held a fragment of the frost soul, kept by the soul.
    EXPECT_NE(walk.featureOf("trier", "soul").find(R"("soulFrost":{"fragments":3,)"), std::string::npos)
        << walk.featureOf("trier", "soul");

    // The world restarts: the list reads the records it kept.
    walk.stopClient();
    walk.restartWorld();
    const std::string trials = walk.featureOf("trier", "heroTrials");
    EXPECT_NE(trials.find(R"("1":{"max":0,"doing":0,"wave":1,"value":50,"used":1,)"), std::string::npos) << trials;
    EXPECT_NE(trials.find(R"("2":{"max":1,"doing":1,"wave":3,"value":150,"used":1,)"), std::string::npos) << trials;
    walk.startClient();
    auto again = walk.script();
    enterTown(*again, true);
    again->tap(kTown, std::string(hud::MainMapFuncationTypeList::MERCENARYCOPY)).waitForWindow(kList);
    again->waitUntil("the kept progress",
                     [&walk](app::ClientApp&) { return walk.showsText("进度 37.5%") && walk.showsText("进度 12.5%"); });
    again->waitFrames(fps).screenshot(walk.shotPath("trials-list-again"));
    ASSERT_TRUE(walk.play(*again, 30000)) << walk.why();
}

} // namespace
} // namespace kv
