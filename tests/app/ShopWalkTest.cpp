// The shops and the exchange walked from the town: the town's shop building opens the ordinary shop on the
// world's stock; a row bought through the quantity picker costs gold the world charges and puts the goods in
// the bag, and the row counts down; a paid refresh is confirmed and draws the shop again. The top bar's gold
// "+" opens the exchange, which exchanges once and ten times; the GM console opens the points shop, which sells for
// points. A restart of the world keeps stock and counters (a purchase beyond the player's gold sent over the
// protocol is refused by the world: ShopFeatureTest).
#include <gtest/gtest.h>

#include <string>

#include "app/PlayerScript.h"
#include "hud/town/MainMapFuncationTypeList.h"
#include "net/messages/records/player.h"
#include "server/features/ShopFeature.h"
#include "tests/app/PlayerWalk.h"
#include "tests/support/TestSupport.h"

namespace kv {
namespace {

using app::PlayerState;

std::string shopState(test::PlayerWalk& walk, const std::string& user)
{
    return walk.featureOf(user, std::string(world::ShopFeature::NAME));
}

TEST(ShopWalk, APlayerBuysInTheTownShopRefreshesItAndExchangesMoneyForGold)
{
    KV_WALK_NEEDS_GPU();
    test::PlayerWalk walk;
    // Past the novice guide and at the shop's level, with premium currency and the VIP level of ten at once.
    walk.addPlayer("buyer", "Buyer", [](net::messages::LocalPlayerInfo& info) {
        info.level = 8;
        info.money = 1000;
        info.vipLevel = 5;
        info.lotteryIntegral = 100;
    });
    auto script = walk.startLoggingIn("buyer");
    script->waitForWindow(ui::WindowName::headUI).waitFrames(test::PlayerWalk::kFps).screenshot(walk.shotPath("town"));
    // The shop stands past the town's right edge: the player drags the town along first.
    const std::string town(app::PlayerScript::kTown);
    script
        ->drag(town, std::string(hud::MainMapFuncationTypeList::RANKING),
               std::string(hud::MainMapFuncationTypeList::GO), 12)
        .waitFrames(test::PlayerWalk::kFps)
        .screenshot(walk.shotPath("town-dragged"));
    script->tap(town, std::string(hud::MainMapFuncationTypeList::SHOP))
        .waitForWindow(ui::WindowName::shopRandomUI)
        .waitFrames(test::PlayerWalk::kFps)
        .screenshot(walk.shotPath("shop"))
        .step("the ordinary shop", test::frameMatchesGolden("shop/shop-random.png"));
    script->tap(ui::WindowName::shopRandomUI, "shopGoods_0").waitForWindow(ui::WindowName::batchUI);
    script->waitFrames(test::PlayerWalk::kFps).screenshot(walk.shotPath("shop-picker"));
    script->tap(ui::WindowName::batchUI, "cmdButton");
    script->waitUntil("the world sells one unit",
                      [&](app::ClientApp&) { return walk.logged("shop purchase of 1 units"); });
    script->waitFrames(test::PlayerWalk::kFps).screenshot(walk.shotPath("shop-bought"));
    script->tap(ui::WindowName::shopRandomUI, "button_refresh").waitForWindow(ui::WindowName::confirmBoxUI);
    script->waitFrames(test::PlayerWalk::kFps).screenshot(walk.shotPath("shop-refresh-confirm"));
    script->tap(ui::WindowName::confirmBoxUI, "buttonYes");
    script->waitUntil("the world charges the refresh",
                      [&](app::ClientApp&) { return walk.logged("shop 1 refreshed for 10"); });
    script->waitFrames(test::PlayerWalk::kFps).screenshot(walk.shotPath("shop-refreshed"));
    script->tap(ui::WindowName::shopRandomUI, "closebutton")
        .waitFrames(test::PlayerWalk::kFps)
        .screenshot(walk.shotPath("town-back"));
    // The gold "+": the tap goes through the mark to the gold button beneath.
    script->tap(ui::WindowName::commonTopSprite, "button_coin").waitForWindow(ui::WindowName::coinToDiamondUI);
    script->waitFrames(test::PlayerWalk::kFps).screenshot(walk.shotPath("exchange"));
    script->tap(ui::WindowName::coinToDiamondUI, "buttonUse");
    script->waitUntil("the world exchanges once", [&](app::ClientApp&) {
        return shopState(walk, "buyer").find("\"exchanges\":1") != std::string::npos;
    });
    script->waitFrames(test::PlayerWalk::kFps);
    script->tap(ui::WindowName::coinToDiamondUI, "buttonUesTen");
    script->waitUntil("the world exchanges ten times", [&](app::ClientApp&) {
        return shopState(walk, "buyer").find("\"exchanges\":11") != std::string::npos;
    });
    script->waitFrames(test::PlayerWalk::kFps)
        .screenshot(walk.shotPath("exchange-ten")); // crits are the world's draws: looked at, not compared
    // The points shop has no caller in the game: the GM console's show command opens it on the world's stock.
    script->tap(ui::WindowName::coinToDiamondUI, "closebutton").waitFrames(test::PlayerWalk::kFps);
    // The console carries out its own show command when the player presses its send button (Enter only sends).
    script->key('P')
        .waitForWindow(ui::WindowName::GmconsoleUI)
        .tap(ui::WindowName::GmconsoleUI, "textimport")
        .clearInput();
    script->type("showUI integralShop true true").tap(ui::WindowName::GmconsoleUI, "sendButton");
    script->waitForWindow(ui::WindowName::integralShop)
        .waitFrames(test::PlayerWalk::kFps)
        .screenshot(walk.shotPath("points-shop"));
    script->tap(ui::WindowName::integralShop, "integralGoods_potionRed").waitForWindow(ui::WindowName::batchUI);
    script->tap(ui::WindowName::batchUI, "cmdButton");
    script->waitUntil("the world sells for points", [&](app::ClientApp&) {
        return walk.logged("shop purchase of 1 units") && walk.record("buyer").lotteryIntegral == 90;
    });
    script->waitFrames(test::PlayerWalk::kFps).screenshot(walk.shotPath("points-shop-bought"));
    ASSERT_TRUE(walk.play(*script)) << walk.why();
    // The refresh's 10, the exchange's 10 and the ten after it (20 + 40 + 60 + 80 x 7); the goods bought may cost
    // gold or premium currency, whichever the world's draw put first.
    EXPECT_LE(walk.record("buyer").money, 1000 - 10 - 10 - 680);
    EXPECT_GT(walk.record("buyer").gold, 500);
    const std::string before = shopState(walk, "buyer");

    walk.restartWorld();
    EXPECT_EQ(shopState(walk, "buyer"), before);
    EXPECT_NE(before.find("\"refreshes\":{\"0\":0,\"1\":1"), std::string::npos) << before;
}

} // namespace
} // namespace kv
