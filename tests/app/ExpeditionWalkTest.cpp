// The expedition walked by two players: Bob (a protocol-level client) is in the world with his saved team; Ann
// drags the town to its expedition building and opens the tower, whose first floor holds Bob's team. She walks
// to it, fights and wins, and is back on the tower with Bob's figure gone; she opens the floor's box and finds
// its items in the bag, walks on to floor 2, whose formation shows her heroes' carried HP, backs out, visits the
// expedition shop and resets the tower. A restart of the world keeps the tower.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/ClientApp.h"
#include "app/PlayerScript.h"
#include "base/CryptoUtil.h"
#include "hud/town/MainMapFuncationTypeList.h"
#include "net/messages/login/login.h"
#include "net/messages/records/player.h"
#include "tests/app/PlayerWalk.h"
#include "tests/server/WorldTestClient.h"
#include "tests/support/TestSupport.h"

namespace kv {
namespace {

using app::PlayerScript;
using app::PlayerState;
using namespace net::messages;
using Town = hud::MainMapFuncationTypeList;

const std::string kTown(PlayerScript::kTown);
const std::string kTower(ui::WindowName::ExpeditionUI);
const std::string kTarget(ui::WindowName::ExpeditionInfoUI);
const std::string kAward(ui::WindowName::ExpeditionAwardUI);
const std::string kFormation(ui::WindowName::ContinualSkill);
const std::string kResult(ui::WindowName::CommonWinLoseUI);

std::string towerOf(test::PlayerWalk& walk, const std::string& playerId)
{
    return walk.featureOfPlayer(playerId, "expedition");
}

std::int64_t bagCount(test::PlayerWalk& walk, const std::string& playerId)
{
    return walk.state()
        .store()
        .integer("SELECT COALESCE(SUM(count), 0) FROM bag_items WHERE player_id = ?", {playerId})
        .value_or(0);
}

// Ann logs in past the login bonus and opens the tower from the town's expedition building.
void intoTheTower(test::PlayerWalk& walk, PlayerScript& script)
{
    test::PlayerWalk::logIn(script, "ann");
    test::PlayerWalk::closeLoginBonus(script);
    // The expedition stands at the town's far right: the town is dragged along twice until it shows.
    script.drag(kTown, std::string(Town::RANKING), std::string(Town::GO), 12).waitFrames(test::PlayerWalk::kFps);
    script.drag(kTown, std::string(Town::MERCENARYCOPY), std::string(Town::MAIL), 12);
    script.waitFrames(test::PlayerWalk::kFps).screenshot(walk.shotPath("expedition-town"));
    script.tap(kTown, std::string(Town::EXPEDITION)).waitFrames(20).screenshot(walk.shotPath("expedition-tap"));
    script.waitForWindow(kTower);
}

TEST(ExpeditionWalk, AnnBeatsBobsTeamOnFloorOneOpensTheBoxAndResetsTheTower)
{
    KV_WALK_NEEDS_GPU();
    test::PlayerWalk walk;
    const std::string ann = walk.addPlayer("ann", "Ann", [](LocalPlayerInfo& info) { info.level = 30; });
    const std::string bob = walk.addPlayer("bob", "Bob", [](LocalPlayerInfo& info) { info.level = 3; });

    auto bobClient =
        walk.otherPlayer("bob", [&](world::test::WorldTestClient&) { return !towerOf(walk, bob).empty(); });
    ASSERT_FALSE(HasFailure()) << "Bob is not in the world";

    walk.startClient();
    std::int64_t bagBefore = 0;
    auto script = walk.script();
    intoTheTower(walk, *script);
    script->waitUntil("Bob's team on floor 1", [&walk](app::ClientApp&) { return walk.showsText("Bob"); });
    script->waitFrames(test::PlayerWalk::kFps).screenshot(walk.shotPath("expedition-tower"));
    script->step("the tower as drawn", test::frameMatchesGolden("world/expedition/tower.png"));
    script->tap(kTower, "towerTouch").waitForWindow(kTarget).waitFrames(test::PlayerWalk::kFps);
    script->screenshot(walk.shotPath("expedition-target"));
    script->step("the target as drawn", test::frameMatchesGolden("world/expedition/target.png"));
    script->tap(kTarget, "btn_fight").waitForWindow(kFormation).waitFrames(4).tap(kFormation, "btn_bettle");
    script->setTimeoutFrames(6000);
    script->waitForWindow(kResult).waitFrames(60).screenshot(walk.shotPath("expedition-result"));
    script->setTimeoutFrames(PlayerScript::kDefaultTimeoutFrames);
    script->waitUntil("floor 1 beaten",
                      [&](app::ClientApp&) { return towerOf(walk, ann).find("\"pass\":1") != std::string::npos; });
    script->tap(kResult, "btnOK").waitForWindow(kTower);
    script->waitUntil("Bob's figure gone", [&walk](app::ClientApp&) { return !walk.showsText("Bob"); });
    script->waitFrames(test::PlayerWalk::kFps).screenshot(walk.shotPath("expedition-after"));
    script->then([&] { bagBefore = bagCount(walk, ann); });
    script->tap(kTower, "towerTouch").waitForWindow(kAward).waitFrames(test::PlayerWalk::kFps);
    script->waitUntil("the box's items in the bag", [&](app::ClientApp&) {
        return towerOf(walk, ann).find("\"award\":1") != std::string::npos && bagCount(walk, ann) > bagBefore;
    });
    script->screenshot(walk.shotPath("expedition-award"));
    script->step("the award shown once, by its own pop-up", [](app::ClientApp& client, std::string& why) {
        why = "the gained-items pop-up came up under the award";
        return PlayerScript::isShown(client, ui::WindowName::ItemAddNewUI) ? PlayerScript::Status::Failed
                                                                           : PlayerScript::Status::Done;
    });
    script->step("the award as drawn", test::frameMatchesGolden("world/expedition/award.png"));
    script->tap(kAward, "popUpMask").waitUntil("the award closed", [](app::ClientApp& client) {
        return !PlayerScript::isShown(client, kAward);
    });
    // Down the stair to floor 2, then to its target.
    script->tap(kTower, "towerTouch").waitFrames(test::PlayerWalk::kFps * 2);
    script->tap(kTower, "towerTouch").waitForWindow(kTarget).waitFrames(test::PlayerWalk::kFps);
    script->tap(kTarget, "btn_fight").waitForWindow(kFormation).waitFrames(test::PlayerWalk::kFps);
    script->screenshot(walk.shotPath("expedition-formation"));
    script->step("the formation with the carried HP", test::frameMatchesGolden("world/expedition/formation.png"));
    script->tap(kFormation, "goBlack").waitUntil("the formation closed", [](app::ClientApp& client) {
        return !PlayerScript::isShown(client, kFormation);
    });
    script->waitFrames(4)
        .tap(kTower, "btn_shop")
        .waitForWindow(ui::WindowName::shopRandomUI)
        .waitFrames(test::PlayerWalk::kFps);
    script->screenshot(walk.shotPath("expedition-shop"));
    script->tap(ui::WindowName::shopRandomUI, "closebutton").waitUntil("the shop closed", [](app::ClientApp& client) {
        return !PlayerScript::isShown(client, ui::WindowName::shopRandomUI);
    });
    script->waitFrames(test::PlayerWalk::kFps / 2).tap(kTower, "btn_onceAgin").waitFrames(10);
    script->screenshot(walk.shotPath("expedition-reset-ask"))
        .waitForWindow(ui::WindowName::confirmBoxUI)
        .waitFrames(4)
        .tap(ui::WindowName::confirmBoxUI, "buttonYes");
    script->waitUntil("the tower reset", [&](app::ClientApp&) {
        const std::string tower = towerOf(walk, ann);
        return tower.find("\"used\":1") != std::string::npos && tower.find("\"pass\":0") != std::string::npos;
    });
    script->waitUntil("a new floor 1 on the tower", [&walk](app::ClientApp&) { return walk.showsText("Bob"); });
    script->waitFrames(test::PlayerWalk::kFps).screenshot(walk.shotPath("expedition-reset"));
    ASSERT_TRUE(walk.play(*script, 120000)) << walk.why();

    bobClient.reset();
    walk.restartWorld();
    const std::string tower = towerOf(walk, ann);
    EXPECT_NE(tower.find("\"used\":1"), std::string::npos) << tower;
    EXPECT_NE(tower.find("\"name\":\"Bob\""), std::string::npos) << tower;
}

// Ann spends the day's reset, buys one more from the world at the table's first price and spends that too.
TEST(ExpeditionWalk, AnnBuysASecondResetAndTheWorldChargesIt)
{
    KV_WALK_NEEDS_GPU();
    test::PlayerWalk walk;
    const std::string ann = walk.addPlayer("ann", "Ann", [](LocalPlayerInfo& info) {
        info.level = 30;
        info.money = 100;
    });
    const auto money = [&walk, &ann] { return walk.state().peek(ann)->info.money; };
    walk.startClient();
    auto script = walk.script();
    intoTheTower(walk, *script);
    script->waitFrames(test::PlayerWalk::kFps);
    // Each tap of the reset button asks first: the day's reset, the purchase, the bought reset.
    const std::pair<const char*, std::function<bool()>> steps[] = {
        {"the day's reset spent", [&] { return towerOf(walk, ann).find("\"used\":1") != std::string::npos; }},
        {"a reset bought for 20",
         [&] { return towerOf(walk, ann).find("\"bought\":1") != std::string::npos && money() == 80; }},
        {"the bought reset spent", [&] { return towerOf(walk, ann).find("\"used\":2") != std::string::npos; }},
    };
    for (const auto& step : steps) {
        script->tap(kTower, "btn_onceAgin").waitForWindow(ui::WindowName::confirmBoxUI).waitFrames(4);
        script->tap(ui::WindowName::confirmBoxUI, "buttonYes");
        const std::function<bool()> done = step.second;
        script->waitUntil(step.first, [done](app::ClientApp&) { return done(); });
        script->waitFrames(test::PlayerWalk::kFps / 2);
    }
    script->screenshot(walk.shotPath("expedition-reset-bought"));
    ASSERT_TRUE(walk.play(*script, 120000)) << walk.why();
    EXPECT_EQ(money(), 80);
}

} // namespace
} // namespace kv
