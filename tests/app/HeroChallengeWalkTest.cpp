// The hero challenge and the rankings walked: the left column's hero button opens the tower; floor 1 is fought
// and won, the result shows its stars and goes on to floor 2, which is won too; the star award of three stars is
// fetched; the town's rank building shows the level list with both players (Bob a protocol-level client), the
// hero list naming each player's best hero, and the arena list in ladder order. A restart of the world keeps the
// floors.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/ClientApp.h"
#include "app/PlayerScript.h"
#include "base/CryptoUtil.h"
#include "hud/town/MainMapFuncationTypeList.h"
#include "net/messages/login/login.h"
#include "net/messages/mail/rank.h"
#include "net/messages/records/player.h"
#include "tests/app/PlayerWalk.h"
#include "tests/support/TestSupport.h"
#include "tests/world/WorldTestClient.h"

namespace kv {
namespace {

using app::PlayerScript;
using app::PlayerState;
using namespace net::messages;

const std::string kTown(PlayerScript::kTown);
const std::string kTower("HeroChallengeUI");
const std::string kAwards("HeroBonusUI");
const std::string kFormation("ContinualSkill");
const std::string kResult("CommonWinLoseUI");
const std::string kRanks("rankUI");

std::string floorsOf(test::PlayerWalk& walk, const std::string& playerId)
{
    const auto player = walk.state().peek(playerId);
    if (!player)
        return {};
    const auto found = player->features.find("heroChallenge");
    return found == player->features.end() ? std::string() : found->second;
}

TEST(HeroChallengeWalk, AnnClimbsTwoFloorsFetchesAStarAwardAndReadsTheRankings)
{
    KV_WALK_NEEDS_GPU();
    test::PlayerWalk walk;
    walk.addAccount("ann", "ann-password", "Ann");
    walk.addAccount("bob", "bob-password", "Bob");
    const std::string ann = walk.state().roleOf("ann", walk.serverId())->info.playerId;
    const std::string bob = walk.state().roleOf("bob", walk.serverId())->info.playerId;
    walk.state().updateRecord(ann, [](LocalPlayerInfo& info) { info.level = 30; });
    walk.state().updateRecord(bob, [](LocalPlayerInfo& info) { info.level = 40; });

    auto bobClient = std::make_unique<world::test::WorldTestClient>(walk.loop(), walk.game().port(), walk.serverId());
    bobClient->record<SelfRankInfoNotify>();
    bobClient->client.connect("bob", base::CryptoUtil::md5Str("bob-password"));
    ASSERT_TRUE(walk.loop().runUntil([&] { return bobClient->count<LoginAnswer>() == 1; }));
    bobClient->enterWorld();
    ASSERT_TRUE(walk.loop().runUntil([&] { return bobClient->count<SelfRankInfoNotify>() == 1; }));

    walk.startClient();
    auto script = walk.script();
    script->waitFor(PlayerState::Login).dismissNotice().typeAccount("ann", "ann-password");
    script->waitSettled(PlayerState::World);
    script->waitForWindow("LoginBonusUI").waitFrames(4).tap("LoginBonusUI", "backButton");
    script->waitUntil("the bonus closed",
                      [](app::ClientApp& client) { return !PlayerScript::isShown(client, "LoginBonusUI"); });
    script->waitForWindow("topleftUI").tap("topleftUI", "heroButton").waitForWindow(kTower);
    script->waitUntil("the progress shown", [&walk](app::ClientApp&) { return walk.showsText("0/30"); });
    script->waitFrames(test::PlayerWalk::kFps).screenshot(walk.shotPath("hero-tower"));
    script->step("the tower as drawn", test::frameMatchesGolden("world/hero-challenge/tower.png"));
    script->tap(kTower, "floor1").waitFrames(4).tap(kTower, "challengeButton1").waitForWindow(kFormation);
    script->waitFrames(4).tap(kFormation, "btn_bettle");
    script->setTimeoutFrames(6000);
    script->waitForWindow(kResult).waitFrames(60).screenshot(walk.shotPath("hero-floor1-result"));
    script->setTimeoutFrames(PlayerScript::kDefaultTimeoutFrames);
    script->waitUntil("floor 1 kept", [&](app::ClientApp&) {
        return floorsOf(walk, ann).find("\"finished\":[1]") != std::string::npos;
    });
    script->tap(kResult, "btnNextFloor").waitForWindow(kFormation).waitFrames(4).tap(kFormation, "btn_bettle");
    script->setTimeoutFrames(6000);
    script->waitUntil("floor 2 kept", [&](app::ClientApp&) {
        return floorsOf(walk, ann).find("\"finished\":[1,2]") != std::string::npos;
    });
    script->waitForWindow(kResult).waitFrames(60).screenshot(walk.shotPath("hero-floor2-result"));
    script->setTimeoutFrames(PlayerScript::kDefaultTimeoutFrames);
    script->tap(kResult, "btnOK").waitForWindow(kTower);
    script->waitUntil("floor 3 selected", [&walk](app::ClientApp&) { return walk.showsText("第 3 层"); });
    script->waitFrames(test::PlayerWalk::kFps);
    script->screenshot(walk.shotPath("hero-tower-after"));
    script->step("the tower after two floors", test::frameMatchesGolden("world/hero-challenge/tower-after.png"));
    script->tap(kTower, "btnExchange").waitForWindow(kAwards).waitFrames(test::PlayerWalk::kFps);
    script->tap(kAwards, "btnOK");
    script->waitUntil("the award fetched", [&](app::ClientApp&) {
        return floorsOf(walk, ann).find("\"fetched\":[3]") != std::string::npos;
    });
    script->waitForWindow("ItemAddNewUI").waitFrames(4).tap("ItemAddNewUI", "btnOK");
    script->waitUntil("the gains closed",
                      [](app::ClientApp& client) { return !PlayerScript::isShown(client, "ItemAddNewUI"); });
    // The gains fade out over the awards: the shot waits until they are gone.
    script->waitFrames(test::PlayerWalk::kFps * 3).screenshot(walk.shotPath("hero-awards"));
    script->step("the awards as drawn", test::frameMatchesGolden("world/hero-challenge/awards.png"));
    script->tap(kAwards, "backButton").waitForWindow(kTower).waitFrames(4).tap(kTower, "backButton");
    script->waitUntil("the tower closed",
                      [](app::ClientApp& client) { return !PlayerScript::isShown(client, kTower); });
    // The rank building stands right of the first screen: the town is dragged along until it shows.
    script->drag(kTown, std::string(hud::MainMapFuncationTypeList::RANKING),
                 std::string(hud::MainMapFuncationTypeList::GO), 12);
    script->waitFrames(test::PlayerWalk::kFps);
    script->tap(kTown, std::string(hud::MainMapFuncationTypeList::RANK)).waitForWindow(kRanks);
    script->waitUntil("both players ranked",
                      [&walk](app::ClientApp&) { return walk.showsText("Bob") && walk.showsText("Ann"); });
    script->waitFrames(test::PlayerWalk::kFps).screenshot(walk.shotPath("ranks-level"));
    script->step("the level list as drawn", test::frameMatchesGolden("social/rank/level.png"));
    script->tap(kRanks, "taberButton2");
    script->waitUntil("the hero list", [&walk](app::ClientApp&) { return walk.showsText("英雄评分排行榜"); });
    script->waitFrames(test::PlayerWalk::kFps).screenshot(walk.shotPath("ranks-heroes"));
    script->step("the hero list as drawn", test::frameMatchesGolden("social/rank/heroes.png"));
    script->tap(kRanks, "taberButton3");
    script->waitUntil("the arena list", [&walk](app::ClientApp&) { return walk.showsText("竞技场排行榜"); });
    script->waitFrames(test::PlayerWalk::kFps).screenshot(walk.shotPath("ranks-arena"));
    script->step("the arena list as drawn", test::frameMatchesGolden("social/rank/arena.png"));
    ASSERT_TRUE(walk.play(*script, 120000)) << walk.why();

    bobClient.reset();
    walk.restartWorld();
    EXPECT_NE(floorsOf(walk, ann).find("\"finished\":[1,2]"), std::string::npos);
}

} // namespace
} // namespace kv
