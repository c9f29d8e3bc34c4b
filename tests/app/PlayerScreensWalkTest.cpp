// The player's own screens walked from the town: the head panel opens the settings, the head picker slides out
// and a new portrait is picked, which the world keeps across a restart; the attribute points screen adds a
// point that the world stores.
#include <gtest/gtest.h>

#include <string>

#include "app/PlayerScript.h"
#include "net/messages/records/player.h"
#include "server/features/PlayerScreensFeature.h"
#include "tests/app/PlayerWalk.h"
#include "tests/support/TestSupport.h"

namespace kv {
namespace {

using app::PlayerState;

TEST(PlayerScreensWalk, APlayerPicksAHeadAndSpendsAnAttributePoint)
{
    KV_WALK_NEEDS_GPU();
    test::PlayerWalk walk;
    // Past the novice guide, whose mask would keep the head panel from the player's taps.
    walk.addPlayer("header", "Header", [](net::messages::LocalPlayerInfo& info) { info.level = 8; });
    walk.startClient();
    auto script = walk.script();
    test::PlayerWalk::logIn(*script, "header");
    script->waitForWindow(ui::WindowName::headUI);
    script->waitFrames(test::PlayerWalk::kFps).screenshot(walk.shotPath("town"));
    script->tap(ui::WindowName::headUI, "headPoint");
    script->waitForWindow(ui::WindowName::PlayerSettingUI);
    script->waitFrames(test::PlayerWalk::kFps).screenshot(walk.shotPath("settings"));
    script->tap(ui::WindowName::PlayerSettingUI, "btn_Customer").waitForWindow(ui::WindowName::CustomerServiceUI);
    script->step("the service note reads", test::textStandsOut(ui::WindowName::CustomerServiceUI, "txtDetil"));
    script->tap(ui::WindowName::CustomerServiceUI, "btnOK").waitUntil("the note closed", [](app::ClientApp& client) {
        return !app::PlayerScript::isShown(client, ui::WindowName::CustomerServiceUI);
    });
    script->tap(ui::WindowName::PlayerSettingUI, "btnChange");
    script->waitFrames(test::PlayerWalk::kFps * 2).screenshot(walk.shotPath("head-picker"));
    // The picker slid out from behind the settings: the second row's last common head.
    script->tap(ui::WindowName::PlayerSettingUI, "head_7");
    script->waitFrames(test::PlayerWalk::kFps).screenshot(walk.shotPath("head-picked"));
    script->tap(ui::WindowName::PlayerSettingUI, "buttonClose");
    script->waitUntil("the world's answer", [&walk](app::ClientApp&) {
        const auto* role = walk.state().roleOf("header", walk.serverId());
        return role && role->info.currHeadIndex == 7;
    });
    script->waitFrames(test::PlayerWalk::kFps).screenshot(walk.shotPath("town-new-head"));
    auto& points = script;
    points->tap(ui::WindowName::headUI, "headPoint");
    points->waitForWindow(ui::WindowName::PlayerSettingUI);
    points->tap(ui::WindowName::PlayerSettingUI, "btnAttribute");
    points->waitForWindow(ui::WindowName::playerAttributeUI);
    points->waitFrames(test::PlayerWalk::kFps);
    points->tap(ui::WindowName::playerAttributeUI, "vitalityadd");
    points->waitUntil("the world's points", [&walk](app::ClientApp&) {
        const auto* role = walk.state().roleOf("header", walk.serverId());
        if (!role)
            return false;
        auto it = role->features.find("playerScreens");
        return it != role->features.end() && it->second.find("\"vitality\":1") != std::string::npos;
    });
    // The chosen attribute's card names it.
    points->waitForText(ui::WindowName::playerAttributeUI, "体质");
    points->waitFrames(test::PlayerWalk::kFps).screenshot(walk.shotPath("attribute-points"));
    ASSERT_TRUE(walk.play(*script)) << walk.why();

    // A restart of the world keeps both.
    walk.restartWorld();
    const auto* kept = walk.state().roleOf("header", walk.serverId());
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->info.currHeadIndex, 7);
    ASSERT_TRUE(kept->features.contains("playerScreens"));
    EXPECT_NE(kept->features.at("playerScreens").find("\"vitality\":1"), std::string::npos);
}

// A VIP head asks for a VIP level first, and an attribute at its level's cap says so; both screens as drawn.
TEST(PlayerScreensWalk, AVipHeadAsksForAVipLevelAndAFullAttributeSaysSo)
{
    KV_WALK_NEEDS_GPU();
    test::PlayerWalk walk;
    // Level 8, past the novice guide's mask: strength at its cap of 26 (10 and 2 a level) with 14 of the 40
    // points still free.
    const std::string playerId = walk.addPlayer("capper", "Capper", [](net::messages::LocalPlayerInfo& info) {
        info.level = 8;
        info.currHeadIndex = 4;
        info.vipLevel = 0;
    });
    walk.state().setFeatureState(playerId, "playerScreens", R"({"strength":26,"vitality":0,"wisdom":0,"agility":0})");
    walk.startClient();
    auto script = walk.script();
    test::PlayerWalk::logIn(*script, "capper");
    script->waitForWindow(ui::WindowName::headUI).waitFrames(test::PlayerWalk::kFps);
    script->tap(ui::WindowName::headUI, "headPoint").waitForWindow(ui::WindowName::PlayerSettingUI);
    script->tap(ui::WindowName::PlayerSettingUI, "btnChange")
        .waitFrames(test::PlayerWalk::kFps * 2)
        .screenshot(walk.shotPath("picker"))
        .step("the head picker", test::frameMatchesGolden("game/player-head-picker.png"));
    // A VIP head at VIP level 0: the box asks for VIP level 1; its OK leads nowhere yet, and the pick stays.
    script->tap(ui::WindowName::PlayerSettingUI, "head_12")
        .waitForWindow(ui::WindowName::confirmBoxUI)
        .waitFrames(test::PlayerWalk::kFps)
        .screenshot(walk.shotPath("need-vip"))
        .step("the box asks for a VIP level",
              [&walk](app::ClientApp&, std::string& why) {
                  const std::string text = "贵宾等级达到 1 才能使用，现在去充值吗？";
                  if (walk.showsText(text))
                      return app::PlayerScript::Status::Done;
                  why = "the box does not show \"" + text + "\"";
                  return app::PlayerScript::Status::Failed;
              })
        .tap(ui::WindowName::confirmBoxUI, "buttonYes")
        .waitFrames(2)
        .tap(ui::WindowName::PlayerSettingUI, "buttonClose")
        .waitFrames(test::PlayerWalk::kFps);
    script->tap(ui::WindowName::headUI, "headPoint").waitForWindow(ui::WindowName::PlayerSettingUI);
    script->tap(ui::WindowName::PlayerSettingUI, "btnAttribute")
        .waitForWindow(ui::WindowName::playerAttributeUI)
        .waitFrames(test::PlayerWalk::kFps)
        .screenshot(walk.shotPath("attributes"))
        .step("the attribute points screen", test::frameMatchesGolden("game/player-attribute-points.png"));
    // Strength is full: its button says so and asks nothing of the world.
    script->tap(ui::WindowName::playerAttributeUI, "strengthadd")
        .waitUntil("the cap's toast", [&walk](app::ClientApp&) { return walk.showsText("这项属性已到当前等级的上限"); })
        .screenshot(walk.shotPath("attribute-cap"));
    ASSERT_TRUE(walk.play(*script)) << walk.why();
    const auto* role = walk.state().roleOf("capper", walk.serverId());
    ASSERT_NE(role, nullptr);
    EXPECT_EQ(role->info.currHeadIndex, 4) << "the VIP head was not taken";
    EXPECT_EQ(role->features.at("playerScreens"), R"({"strength":26,"vitality":0,"wisdom":0,"agility":0})");
    bool logged = false;
    for (const std::string& line : walk.worldLog())
        logged = logged || line.find("head 12") != std::string::npos;
    EXPECT_FALSE(logged) << "the VIP head was sent to the world";
}

} // namespace
} // namespace kv
