// The GM console and the gift-code dialog as a player in a debug build meets them: the console's key opens it
// in the town, a typed line goes to the world with Enter and the world's answer shows under it; the console's
// "showUI" opens the gift-code dialog (in the game the left column's gift button does), a code typed
// there is redeemed once, with the world's reward text, and the second time the player is told it was used.
#include <gtest/gtest.h>

#include <string>

#include "app/PlayerScript.h"
#include "game/debug/GmconsoleUI.h"
#include "hud/top/CommonTopSprite.h"
#include "net/messages/records/player.h"
#include "platform/stage/NativeInput.h"
#include "tests/app/PlayerWalk.h"

namespace kv {
namespace {

using app::PlayerState;

const std::string kConsole(game::GmconsoleUI::REG_UI_NAME);

// The gold the world keeps for the account.
std::int32_t worldGold(test::PlayerWalk& walk, const std::string& user)
{
    const world::WorldState::Player* role = walk.state().roleOf(user, walk.serverId());
    return role ? role->info.gold : -1;
}

TEST(GmAndGiftCodeWalk, TheConsoleTalksToTheWorldAndAGiftCodeRewardsOnce)
{
    KV_WALK_NEEDS_GPU();
    test::PlayerWalk walk;
    walk.addAccount("keeper", "keeper-password", "Keeper");
    // Past the novice guide, whose mask over the town would take every tap.
    const world::WorldState::Player* role = walk.state().roleOf("keeper", walk.serverId());
    ASSERT_NE(role, nullptr);
    walk.state().updateRecord(role->info.playerId, [](net::messages::LocalPlayerInfo& info) { info.level = 10; });
    auto script = walk.startLoggingIn("keeper");
    script->waitForWindow(ui::WindowName::headUI);

    // The console's key, a line and Enter: the world answers under the line.
    script->key('P');
    script->waitForWindow(kConsole).tap(kConsole, "textimport").type("gold 25").key(platform::KeyCode::ENTER);
    script->waitForText(kConsole, "gold 25\nok gold ", "textvalue");
    script->waitFrames(test::PlayerWalk::kFps).screenshot(walk.shotPath("gm-console"));

    // The gift-code dialog, opened through the console's client word "showUI".
    std::int32_t goldBefore = 0;
    script->tap(kConsole, "textimport").clearInput().type("showUI cdKeyUI true true").tap(kConsole, "sendButton");
    script->waitForWindow(ui::WindowName::cdKeyUI).then([&] { goldBefore = worldGold(walk, "keeper"); });
    // The dialog's title band carries the instruction: no empty band over the input.
    script->waitUntil("the instruction in the title band", [](app::ClientApp& client) {
        const auto band = app::PlayerScript::boundsOf(client, ui::WindowName::cdKeyUI, "__id2_");
        const auto line = app::PlayerScript::boundsOf(client, ui::WindowName::cdKeyUI, "txtDeyMake");
        return band && line && line->x >= band->x && line->y >= band->y &&
               line->x + line->width <= band->x + band->width && line->y + line->height <= band->y + band->height &&
               app::PlayerScript::reads(client, ui::WindowName::cdKeyUI, "请输入礼包码领取奖励", "txtDeyMake");
    });
    script->tap(ui::WindowName::cdKeyUI, "txtKey").type("KVWELCOME").tap(ui::WindowName::cdKeyUI, "cmdNo");
    script->waitUntil("the reward text", [&walk](app::ClientApp&) { return walk.showsText("礼包码兑换成功"); });
    // The world pays once, and the top bar shows what the client was told.
    script->waitUntil("the reward", [&](app::ClientApp&) {
        return worldGold(walk, "keeper") == goldBefore + 500 &&
               walk.showsText(hud::CommonTopSprite::formatCurrency(goldBefore + 500));
    });
    // The world's verdict in the box, in words.
    script->waitForWindow(ui::WindowName::messageBoxUI)
        .waitUntil("the box tells the redemption", [](app::ClientApp& client) {
            return app::PlayerScript::reads(client, ui::WindowName::messageBoxUI, "兑换成功");
        });
    script->waitFrames(4).screenshot(walk.shotPath("gift-code-redeemed"));
    script->tap(ui::WindowName::messageBoxUI, "buttonOK").waitUntil("the box closed", [](app::ClientApp& client) {
        return !app::PlayerScript::isShown(client, ui::WindowName::messageBoxUI);
    });
    // Past the dialog's pause between two submits, the same code again.
    script->waitFrames(test::PlayerWalk::kFps * 2).tap(ui::WindowName::cdKeyUI, "cmdNo");
    script->waitForWindow(ui::WindowName::messageBoxUI);
    script->waitUntil("the used-code text",
                      [&walk](app::ClientApp&) { return walk.showsText("这个礼包码已经用过了"); });
    script->waitFrames(4).screenshot(walk.shotPath("gift-code-used"));
    ASSERT_TRUE(walk.play(*script)) << walk.why();
    EXPECT_EQ(worldGold(walk, "keeper"), goldBefore + 500) << "the second redemption gave nothing";
    EXPECT_TRUE(walk.showsText(hud::CommonTopSprite::formatCurrency(goldBefore + 500)));
}

} // namespace
} // namespace kv
