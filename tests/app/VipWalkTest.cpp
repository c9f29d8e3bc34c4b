// Recharge, VIP gift, first charge and login bonus walked from the town: the head panel's charge button opens
// the VIP window, a product is confirmed, the store sandbox hands the order to the world's store service and the
// world credits it once (money and VIP 1); a report forged with the key clients used to hold credits nothing; the
// privileges page buys the level-1 gift; the first-charge button goes; the sign-in button fetches day 1, and a
// day later day 2. A restart of the world keeps all of it.
#include <gtest/gtest.h>

#include <string>

#include "app/PlayerScript.h"
#include "net/messages/records/player.h"
#include "platform/http/HttpClient.h"
#include "platform/sdk/PayNotice.h"
#include "server/features/VipFeature.h"
#include "tests/app/PlayerWalk.h"
#include "tests/support/TestSupport.h"
#include "ui/text/DiversityManager.h"

namespace kv {
namespace {

using app::PlayerState;

std::string vipState(test::PlayerWalk& walk, const std::string& user)
{
    return walk.featureOf(user, std::string(world::VipFeature::NAME));
}

TEST(VipWalk, APlayerRechargesBuysTheVipGiftAndSignsInTwoDays)
{
    KV_WALK_NEEDS_GPU();
    test::PlayerWalk walk;
    // Past the novice guide, whose mask would keep the head panel from the player's taps.
    walk.addPlayer("payer", "Payer", [](net::messages::LocalPlayerInfo& info) { info.level = 8; });
    auto script = walk.startLoggingIn("payer");
    script->waitForWindow(ui::WindowName::headUI).waitFrames(test::PlayerWalk::kFps).screenshot(walk.shotPath("town"));
    script->tap(ui::WindowName::headUI, "btnCharge").waitForWindow(ui::WindowName::VipChargeUI);
    script->waitFrames(test::PlayerWalk::kFps)
        .screenshot(walk.shotPath("vip-recharge"))
        .step("the recharge page", test::frameMatchesGolden("events/vip-recharge.png"));
    // The header is dark: the recharge still needed and the level figures read on it, whatever their colour.
    for (const char* child : {"txtLevelTo", "htest", "txtChargeLevel"})
        script->step(std::string("the header's ") + child + " reads",
                     test::textStandsOut(ui::WindowName::VipChargeUI, child));
    script->tap(ui::WindowName::VipChargeUI, "product_6").waitForWindow(ui::WindowName::confirmBoxUI);
    script->waitFrames(test::PlayerWalk::kFps).screenshot(walk.shotPath("vip-confirm"));
    script->tap(ui::WindowName::confirmBoxUI, "buttonYes");
    script->waitUntil("the world credits the payment", [&walk](app::ClientApp&) {
        const auto* role = walk.state().roleOf("payer", walk.serverId());
        // The product's 60 and the 60 its row promises for a first purchase.
        return role && role->info.vipLevel == 1 && role->info.money == 120;
    });
    script->waitFrames(test::PlayerWalk::kFps).screenshot(walk.shotPath("vip-paid"));
    // Someone other than the store reports a payment of the same player, signed with a key of their own.
    platform::HttpClient forger(walk.loop());
    std::int32_t forgedStatus = 0;
    std::shared_ptr<platform::HttpRequest> forgery;
    script->then([&] {
        platform::PayNotice report;
        report.tradeId = "forged-1";
        report.gameServer = walk.serverId();
        report.roleId = "payer";
        report.price = "30";
        report.billTitle = "30RMB";
        report.sign = platform::PayNotice::signatureOf("dev-pay-notify-5e0c9a7b41d2f386", report);
        forgery = forger.createRequest(walk.resourceHostUrl() + "/pay/notify");
        forgery->setPostBody(report.toBody());
        forgery->onComplete = [&forgedStatus](std::int32_t status, std::vector<std::uint8_t>&) {
            forgedStatus = status;
        };
        forgery->onError = [&forgedStatus](const platform::HttpError& e) { forgedStatus = e.status; };
        forgery->send();
    });
    script->waitUntil("the world refuses the forged report",
                      [&forgedStatus](app::ClientApp&) { return forgedStatus != 0; });
    script->then([&walk, &forgedStatus] {
        EXPECT_EQ(forgedStatus, 403);
        const auto* role = walk.state().roleOf("payer", walk.serverId());
        EXPECT_EQ(role->info.money, 120);
        EXPECT_EQ(role->info.chargeTimes, 1);
    });
    // Past the page's half-second redraw and the head marker's one second, whichever frame they land on.
    script->tap(ui::WindowName::VipChargeUI, "btnPay")
        .waitFrames(test::PlayerWalk::kFps * 2)
        .screenshot(walk.shotPath("vip-privileges"))
        // Below the window the town's walkers show through the bottom bar's rims, moved on by the real time the
        // store's reports took.
        .step("the privileges page", test::frameMatchesGolden("events/vip-privileges.png", {0, 612, 960, 28}))
        .step("the gift's struck-out price reads", test::textStandsOut(ui::WindowName::VipChargeUI, "txtReMoney"));
    script->tap(ui::WindowName::VipChargeUI, "btnBuy");
    script->waitUntil("the world sells the level-1 gift", [&walk](app::ClientApp&) {
        return vipState(walk, "payer").find("\"gifts\":[1]") != std::string::npos;
    });
    script->waitFrames(test::PlayerWalk::kFps).screenshot(walk.shotPath("vip-gift-bought"));
    script->tap(ui::WindowName::VipChargeUI, "goBlack")
        .waitFrames(test::PlayerWalk::kFps)
        .screenshot(walk.shotPath("town-vip"));
    script->tap(ui::WindowName::headUI, "btnSign").waitForWindow(ui::WindowName::LoginBonusUI);
    script->waitFrames(test::PlayerWalk::kFps).screenshot(walk.shotPath("login-bonus"));
    // A pop-up as the others: the town dimmed behind it, its title band named from the language pack, and the
    // days' captions readable on their dark rows.
    script->step("the town dimmed behind the login bonus", test::dimmedBelow(ui::WindowName::LoginBonusUI, "bg_one"));
    script->waitUntil("the login bonus's title in its band", [](app::ClientApp& client) {
        const auto band = app::PlayerScript::boundsOf(client, ui::WindowName::LoginBonusUI, "bg_title");
        const auto line = app::PlayerScript::boundsOf(client, ui::WindowName::LoginBonusUI, "txtTitle");
        const std::string title = ui::DiversityManager::getString(ui::WindowName::LoginBonusUI, "title");
        return band && line && line->x >= band->x && line->y >= band->y &&
               line->x + line->width <= band->x + band->width && line->y + line->height <= band->y + band->height &&
               !title.empty() && app::PlayerScript::reads(client, ui::WindowName::LoginBonusUI, title, "txtTitle");
    });
    script->step("the day's caption reads", test::textStandsOut(ui::WindowName::LoginBonusUI, "text_title"));
    script->tap(ui::WindowName::LoginBonusUI, "btnOK_1");
    script->waitUntil("the world pays day 1", [&walk](app::ClientApp&) {
        return vipState(walk, "payer").find("\"fetched\":[1]") != std::string::npos;
    });
    script->waitFrames(test::PlayerWalk::kFps).screenshot(walk.shotPath("login-bonus-day1"));
    script->then([&walk] { walk.advanceWorldClock(world::VipFeature::SECONDS_PER_DAY); });
    script->waitUntil("the world counts day 2", [&walk](app::ClientApp&) {
        return vipState(walk, "payer").find("\"days\":2") != std::string::npos;
    });
    script->waitFrames(test::PlayerWalk::kFps);
    script->tap(ui::WindowName::LoginBonusUI, "btnOK_2");
    script->waitUntil("the world pays day 2", [&walk](app::ClientApp&) {
        return vipState(walk, "payer").find("\"fetched\":[1,2]") != std::string::npos;
    });
    script->waitFrames(test::PlayerWalk::kFps)
        .screenshot(walk.shotPath("login-bonus-day2"))
        .step("the login bonus", test::frameMatchesGolden("events/login-bonus-day2.png"));
    ASSERT_TRUE(walk.play(*script)) << walk.why();

    walk.restartWorld();
    const auto* kept = walk.state().roleOf("payer", walk.serverId());
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->info.vipLevel, 1u);
    EXPECT_EQ(kept->info.chargeTimes, 1);
    const std::string state = vipState(walk, "payer");
    EXPECT_NE(state.find("\"gifts\":[1]"), std::string::npos) << state;
    EXPECT_NE(state.find("\"firstGift\":true"), std::string::npos) << state;
    EXPECT_NE(state.find("\"fetched\":[1,2]"), std::string::npos) << state;

    // Back on another day's login, the gift paid: no first-charge offer on the head panel.
    walk.stopClient();
    walk.startClient();
    auto again = walk.script();
    test::PlayerWalk::logIn(*again, "payer", true);
    again->waitForWindow(ui::WindowName::headUI).waitFrames(test::PlayerWalk::kFps);
    again->screenshot(walk.shotPath("town-after-login"));
    again->step("no first-charge offer", [](app::ClientApp& client, std::string& why) {
        if (!app::PlayerScript::positionOf(client, ui::WindowName::headUI, "btnFirstActivity"))
            return app::PlayerScript::Status::Done;
        why = "the first-charge button is back for a gift already paid";
        return app::PlayerScript::Status::Failed;
    });
    ASSERT_TRUE(walk.play(*again)) << walk.why();
}

} // namespace
} // namespace kv
