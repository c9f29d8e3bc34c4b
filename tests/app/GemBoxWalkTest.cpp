// The draw boxes walked from the town: the draw-box building opens the window, the premium box's first free
// draw brings a new hero card and its reveal, a free gold draw shows its result and a draw again is charged in
// gold by the world; the bag holds the items, a restart keeps the day's free-draw count, and a second account
// draws from its own stream.
#include <gtest/gtest.h>

#include <string>

#include "app/PlayerScript.h"
#include "hud/town/MainMapFuncationTypeList.h"
#include "net/messages/records/player.h"
#include "tests/app/PlayerWalk.h"
#include "tests/support/TestSupport.h"

namespace kv {
namespace {

using app::PlayerState;

constexpr std::int32_t kGold = 5000;

void openBox(app::PlayerScript& script)
{
    script.tap(std::string(app::PlayerScript::kTown), std::string(hud::MainMapFuncationTypeList::GEM));
    script.waitForWindow(ui::WindowName::gemBoxUI).waitFrames(test::PlayerWalk::kFps);
}

TEST(GemBoxWalk, DrawsFromTheTownBuildingRevealTheHeroAndAreChargedByTheWorld)
{
    KV_WALK_NEEDS_GPU();
    test::PlayerWalk walk;
    const auto record = [](net::messages::LocalPlayerInfo& info) {
        info.level = 20;
        info.gold = kGold;
        info.money = 500;
    };
    walk.addPlayer("drawer", "Drawer", record);
    walk.addPlayer("second", "Second", record);
    walk.startClient();
    constexpr std::int32_t fps = test::PlayerWalk::kFps;
    auto script = walk.script();
    // In the town past the login bonus, which pops up for a player of this level.
    test::PlayerWalk::enterTown(*script, "drawer");
    script->screenshot(walk.shotPath("gembox-town"));
    openBox(*script);
    script->screenshot(walk.shotPath("gembox")).step("the draw box", test::frameMatchesGolden("items/gembox.png"));

    // The premium box's first draw is free and brings a hero the player does not have yet.
    script->tap(ui::WindowName::gemBoxUI, "gemPoint.cmdBuy").waitForWindow(ui::WindowName::GemGetGoodsUI);
    script->waitForWindow(ui::WindowName::mercenaryAddUI).waitFrames(fps * 2);
    script->screenshot(walk.shotPath("gembox-reveal"));
    script->tap(ui::WindowName::mercenaryAddUI, "mcPoint").waitFrames(fps);
    script->tap(ui::WindowName::mercenaryAddUI, "cmdOK");
    script->waitUntil("the reveal closed", [](app::ClientApp& client) {
        return !app::PlayerScript::isShown(client, ui::WindowName::mercenaryAddUI);
    });
    script->waitFrames(fps).screenshot(walk.shotPath("gembox-hero-result"));
    script->tap(ui::WindowName::GemGetGoodsUI, "but_OK");
    script->waitUntil("the results closed", [](app::ClientApp& client) {
        return !app::PlayerScript::isShown(client, ui::WindowName::GemGetGoodsUI);
    });

    // A free gold draw, its result, then a draw again that the world charges.
    script->waitFrames(fps * 2)
        .tap(ui::WindowName::gemBoxUI, "goldPoint.cmdBuy")
        .waitForWindow(ui::WindowName::GemGetGoodsUI);
    script->waitFrames(fps * 3)
        .screenshot(walk.shotPath("gembox-result"))
        .step("the result", test::frameMatchesGolden("items/gembox-result.png"));
    script->tap(ui::WindowName::GemGetGoodsUI, "but_again");
    script->waitUntil("the world's charge", [&walk](app::ClientApp&) {
        return walk.state().roleOf("drawer", walk.serverId())->info.gold == kGold - 100;
    });
    script->waitFrames(fps * 3).tap(ui::WindowName::GemGetGoodsUI, "but_OK");
    script->waitUntil("the results closed again", [](app::ClientApp& client) {
        return !app::PlayerScript::isShown(client, ui::WindowName::GemGetGoodsUI);
    });
    ASSERT_TRUE(walk.play(*script)) << walk.why();
    EXPECT_NE(walk.featureOf("drawer", "gemBox").find("\"usedFree\":1"), std::string::npos)
        << walk.featureOf("drawer", "gemBox");
    EXPECT_GE(walk.bagCount("drawer", "m09"), 1);

    // A restart keeps the day's count: the box shows the gold cooldown, not a full day's free draws.
    walk.stopClient();
    walk.restartWorld();
    walk.startClient();
    auto again = walk.script();
    // The login scene remembers the last account, so a later entry changes to it.
    test::PlayerWalk::enterTown(*again, "drawer", true);
    openBox(*again);
    again->waitFrames(fps).step("the kept count", [&walk](app::ClientApp&, std::string& why) {
        // The demo language pack's free draws of a whole day.
        if (walk.showsText("今日免费 3/3 次")) {
            why = "the box offers the whole day again";
            return app::PlayerScript::Status::Failed;
        }
        return app::PlayerScript::Status::Done;
    });
    ASSERT_TRUE(walk.play(*again)) << walk.why();
    EXPECT_NE(walk.featureOf("drawer", "gemBox").find("\"usedFree\":1"), std::string::npos)
        << walk.featureOf("drawer", "gemBox");
    EXPECT_EQ(walk.featureOf("second", "gemBox"), "") << "the second account drew nothing yet";
}

} // namespace
} // namespace kv
