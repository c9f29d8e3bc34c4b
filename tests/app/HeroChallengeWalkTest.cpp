// The hero challenge and the rankings walked: the left column's hero button opens the tower; floor 1 is fought
// and won, the result shows its stars and goes on to floor 2, which is won too; the star award of three stars is
// fetched; the town's rank building shows the level list with both players (Bob a protocol-level client), the
// hero list naming each player's best hero, the arena list in ladder order, and in the special group the combo
// and combo damage lists holding the best the result screens showed. A restart of the world keeps the floors.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "app/ClientApp.h"
#include "app/PlayerScript.h"
#include "base/CryptoUtil.h"
#include "base/JSONUtil.h"
#include "hud/town/MainMapFuncationTypeList.h"
#include "net/messages/hero/battle.h"
#include "net/messages/login/login.h"
#include "net/messages/mail/rank.h"
#include "net/messages/map/heroChallenge.h"
#include "net/messages/records/player.h"
#include "tests/app/PlayerWalk.h"
#include "tests/server/WorldTestClient.h"
#include "tests/support/TestSupport.h"

namespace kv {
namespace {

using app::PlayerScript;
using app::PlayerState;
using namespace net::messages;

const std::string kTown(PlayerScript::kTown);
const std::string kTower(ui::WindowName::HeroChallengeUI);
const std::string kAwards(ui::WindowName::HeroBonusUI);
const std::string kFormation(ui::WindowName::ContinualSkill);
const std::string kResult(ui::WindowName::CommonWinLoseUI);
const std::string kRanks(ui::WindowName::rankUI);

std::string floorsOf(test::PlayerWalk& walk, const std::string& playerId)
{
    return walk.featureOfPlayer(playerId, "heroChallenge");
}

// The best combo and combo damage the world keeps for the player, as text.
std::pair<std::string, std::string> combosOf(test::PlayerWalk& walk, const std::string& playerId)
{
    std::pair<std::string, std::string> kept;
    walk.state().store().each("SELECT hits, damage FROM battle_combos WHERE player_id = ?", {playerId},
                              [&kept](const world::WorldStore::Row& row) {
                                  kept = {std::to_string(row.integer(0)), std::to_string(row.integer(1))};
                              });
    return kept;
}

// The name at that place of the world's arena ladder.
std::string ladderName(test::PlayerWalk& walk, std::int64_t rank)
{
    return walk.state().store().text("SELECT name FROM arena_ladder WHERE rank = ?", {rank}).value_or("?");
}

// The largest hit count and damage a shown result screen reads, once both are up; kept when larger than `best`.
bool readCounts(app::ClientApp& client, std::pair<std::int32_t, std::int32_t>& best)
{
    const auto hits = PlayerScript::textOf(client, kResult, "txtMaxHits_hide");
    const auto damage = PlayerScript::textOf(client, kResult, "txtMaxDamage_hide");
    if (!hits || !damage || hits->empty() || damage->empty())
        return false;
    best.first = std::max(best.first, base::JSONUtil::parseIntValue(*hits, 0));
    best.second = std::max(best.second, base::JSONUtil::parseIntValue(*damage, 0));
    return true;
}

TEST(HeroChallengeWalk, AnnClimbsTwoFloorsFetchesAStarAwardAndReadsTheRankings)
{
    KV_WALK_NEEDS_GPU();
    test::PlayerWalk walk;
    const std::string ann = walk.addPlayer("ann", "Ann", [](LocalPlayerInfo& info) { info.level = 30; });
    const std::string bob = walk.addPlayer("bob", "Bob", [](LocalPlayerInfo& info) { info.level = 40; });

    auto bobClient = walk.otherPlayer<SelfRankInfoNotify, PlayBattleNotify, HeroClearPeopleNotify>(
        "bob", [&](world::test::WorldTestClient& c) { return c.count<SelfRankInfoNotify>() == 1; });
    ASSERT_FALSE(HasFailure()) << "Bob is not in the world";
    // The largest counts Ann's result screens show, over both floors.
    std::pair<std::int32_t, std::int32_t> shown{0, 0};

    auto script = walk.startLoggingIn("ann");
    test::PlayerWalk::closeLoginBonus(*script);
    script->waitForWindow(ui::WindowName::topleftUI).tap(ui::WindowName::topleftUI, "heroButton").waitForWindow(kTower);
    script->waitUntil("the progress shown", [&walk](app::ClientApp&) { return walk.showsText("0/30"); });
    script->waitFrames(test::PlayerWalk::kFps).screenshot(walk.shotPath("hero-tower"));
    script->step("the tower as drawn", test::frameMatchesGolden("world/hero-challenge/tower.png"));
    script->tap(kTower, "floor1").waitFrames(4).tap(kTower, "challengeButton1").waitForWindow(kFormation);
    script->waitFrames(4).tap(kFormation, "btn_bettle");
    script->setTimeoutFrames(6000);
    script->waitForWindow(kResult).waitFrames(60).screenshot(walk.shotPath("hero-floor1-result"));
    script->waitUntil("floor 1's counts", [&shown](app::ClientApp& client) { return readCounts(client, shown); });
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
    script->waitUntil("floor 2's counts", [&shown](app::ClientApp& client) { return readCounts(client, shown); });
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
    script->waitForWindow(ui::WindowName::ItemAddNewUI).waitFrames(4).tap(ui::WindowName::ItemAddNewUI, "btnOK");
    script->waitUntil("the gains closed", [](app::ClientApp& client) {
        return !PlayerScript::isShown(client, ui::WindowName::ItemAddNewUI);
    });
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
    // The arena list follows the world's ladder: its first places are the ladder's.
    script->waitUntil("the arena list", [&walk](app::ClientApp&) {
        return walk.showsText("竞技场排行榜") && walk.showsText(ladderName(walk, 1)) &&
               walk.showsText(ladderName(walk, 2)) && walk.showsText("数值:2");
    });
    script->waitFrames(test::PlayerWalk::kFps).screenshot(walk.shotPath("ranks-arena"));
    script->step("the arena list as drawn", test::frameMatchesGolden("social/rank/arena.png"));
    // Bob climbs the first floor meanwhile, so the combo lists hold both players.
    script->then([&bobClient] {
        auto fights = std::make_shared<HeroChallengeRequest>();
        fights->floor = 1;
        bobClient->client.sendNetComamnd(fights);
    });
    script->waitUntil("Bob's combos kept", [&](app::ClientApp&) {
        return bobClient->count<PlayBattleNotify>() == 1 && !combosOf(walk, bob).first.empty();
    });
    // The special group opens on the combo list: Ann's row holds the largest hit count her results showed.
    script->tap(kRanks, "tab1");
    script->waitUntil("the combo list", [&](app::ClientApp&) {
        return walk.showsText("最高连击排行榜") && walk.showsText("连击:" + std::to_string(shown.first)) &&
               walk.showsText("Bob") && walk.showsText("Ann");
    });
    script->waitFrames(test::PlayerWalk::kFps).screenshot(walk.shotPath("ranks-combos"));
    script->step("the combo list as drawn", test::frameMatchesGolden("social/rank/combos.png"));
    script->tap(kRanks, "taberButton1");
    script->waitUntil("the combo damage list", [&](app::ClientApp&) {
        return walk.showsText("连击伤害排行榜") && walk.showsText("伤害:" + std::to_string(shown.second)) &&
               walk.showsText("伤害:" + combosOf(walk, bob).second);
    });
    script->waitFrames(test::PlayerWalk::kFps).screenshot(walk.shotPath("ranks-combo-damage"));
    script->step("the combo damage list as drawn", test::frameMatchesGolden("social/rank/combo-damage.png"));
    ASSERT_TRUE(walk.play(*script, 120000)) << walk.why();
    // What the lists showed is what the world keeps.
    EXPECT_GT(shown.first, 0);
    EXPECT_EQ(combosOf(walk, ann), std::pair(std::to_string(shown.first), std::to_string(shown.second)));

    bobClient.reset();
    walk.restartWorld();
    EXPECT_NE(floorsOf(walk, ann).find("\"finished\":[1,2]"), std::string::npos);
}

} // namespace
} // namespace kv
