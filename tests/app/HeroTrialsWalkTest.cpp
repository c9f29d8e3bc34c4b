// The hero trials walked from the town: the trial building opens the list, a summoned hero's trial its
// detail, and a challenge plays its battle; the detail comes back with one attempt fewer.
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
const std::string kList = "MercenaryCopyUI";
const std::string kDetail = "MercenaryCopyDetailUI";

TEST(HeroTrialsWalk, APlayerChallengesAHerosTrialFromTheTown)
{
    KV_WALK_NEEDS_GPU();
    test::PlayerWalk walk;
    walk.addAccount("trier", "trier-password", "Trier");
    const std::string playerId = walk.state().roleOf("trier", walk.serverId())->info.playerId;
    // Past the trials' open level and the novice guide, VIP enough to sweep, stamina for three attempts.
    walk.state().updateRecord(playerId, [](net::messages::LocalPlayerInfo& info) {
        info.level = 30;
        info.vipLevel = 5;
        info.sp = 60;
    });
    walk.startClient();
    auto script = walk.script();
    script->waitFor(PlayerState::Login).dismissNotice().typeAccount("trier", "trier-password");
    script->waitSettled(PlayerState::World);
    // The day's login bonus greets the player first.
    script->waitForWindow("LoginBonusUI").waitFrames(4).tap("LoginBonusUI", "backButton");
    script->waitUntil("the bonus closed",
                      [](app::ClientApp& client) { return !PlayerScript::isShown(client, "LoginBonusUI"); });
    // The trial building stands far right of the first screen: the town is dragged along until it shows.
    script->drag(kTown, std::string(hud::MainMapFuncationTypeList::RANKING),
                 std::string(hud::MainMapFuncationTypeList::GO), 12);
    script->waitFrames(test::PlayerWalk::kFps).screenshot(walk.shotPath("trials-town"));
    script->tap(kTown, std::string(hud::MainMapFuncationTypeList::MERCENARYCOPY)).waitForWindow(kList);
    script->waitFrames(test::PlayerWalk::kFps).screenshot(walk.shotPath("trials-list"));
    script->tap(kList, "trial1").waitForWindow(kDetail);
    script->waitFrames(test::PlayerWalk::kFps).screenshot(walk.shotPath("trial-detail"));
    script->tap(kDetail, "btnEnter");
    script->waitFrames(test::PlayerWalk::kFps * 3).screenshot(walk.shotPath("trial-entered"));
    script->setTimeoutFrames(6000);
    script->waitForWindow("battleWinLoseUI").waitFrames(30).screenshot(walk.shotPath("trial-battle"));
    script->setTimeoutFrames(PlayerScript::kDefaultTimeoutFrames);
    script->tap("battleWinLoseUI", "commonOKButton").waitForWindow(kDetail);
    script->waitUntil("one attempt fewer", [&walk](app::ClientApp&) { return walk.showsText("7/8"); });
    script->waitFrames(test::PlayerWalk::kFps).screenshot(walk.shotPath("trial-after-battle"));
    ASSERT_TRUE(walk.play(*script, 120000)) << walk.why();
}

} // namespace
} // namespace kv
