// The main scene as a new player meets it: after character creation the town hub fills the screen under the
// head panel, the top bar and the prompt strip, which show the player's name, level and gold as the world
// sent them; the town scrolls by dragging.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/MainUIManager.h"
#include "app/PlayerScript.h"
#include "game/GameContext.h"
#include "game/player/LocalPlayerManager.h"
#include "hud/func/FuncationBarUI.h"
#include "hud/guide/NoviceGuideManager.h"
#include "hud/guide/NoviceGuideMaskShape.h"
#include "hud/head/HeadUI.h"
#include "hud/right/RightShowUI.h"
#include "hud/ticker/RunningTextUI.h"
#include "hud/top/CommonTopSprite.h"
#include "hud/town/MainMap.h"
#include "hud/town/MainMapFuncationTypeList.h"
#include "net/GameClient.h"
#include "net/messages/records/player.h"
#include "tests/app/PlayerWalk.h"
#include "tests/support/TestSupport.h"
#include "ui/KvUIManager.h"

namespace kv {
namespace {

using app::PlayerState;

TEST(HudWalk, ANewPlayerLandsInTheTownWithTheHud)
{
    KV_WALK_NEEDS_GPU();
    test::PlayerWalk walk;
    walk.startClient();
    auto script = walk.script();
    test::PlayerWalk::newPlayer(*script, "townie", "Townie");
    script->waitSettled(PlayerState::World);
    script->waitForWindow("headUI");
    script->waitForWindow("functionBarUI");
    script->waitUntil("the town under the windows", [](app::ClientApp&) {
        return app::MainUIManager::mainMap() && app::MainUIManager::mainMap()->stage();
    });
    script->waitUntil("the player's name on the head panel",
                      [&walk](app::ClientApp&) { return walk.showsText("Townie"); });
    const std::string town = walk.shotPath("town");
    script->waitFrames(test::PlayerWalk::kFps).screenshot(town);
    // The guide's first step points at the campaign camp, over a mask with a hole on it.
    script->waitUntil("the guide to the campaign camp", [](app::ClientApp&) {
        return hud::NoviceGuideManager::shownGuide("g0001") && hud::NoviceGuideManager::isGuideMask();
    });
    script->waitFrames(test::PlayerWalk::kFps).screenshot(walk.shotPath("town-guide"));
    // A tap outside the hole is refused; the tap on the camp goes through.
    script->tap(std::string(app::PlayerScript::kTown), std::string(hud::MainMapFuncationTypeList::GEM));
    script->tap(std::string(app::PlayerScript::kTown), std::string(hud::MainMapFuncationTypeList::GO));
    // The camp opens the campaign screen, a new player's formation over it; back from both, the town again.
    script->waitForWindow("ContinualSkill").waitFrames(4).tap("ContinualSkill", "goBlack");
    script->waitUntil("the formation closed",
                      [](app::ClientApp& client) { return !app::PlayerScript::isShown(client, "ContinualSkill"); });
    script->tap("actMapUI", "backButton").waitForWindow("headUI");
    script->waitFrames(test::PlayerWalk::kFps);
    ASSERT_TRUE(walk.play(*script)) << walk.why();
    ASSERT_NE(hud::NoviceGuideManager::guideMask(), nullptr);
    EXPECT_EQ(hud::NoviceGuideManager::guideMask()->refusedTaps(), 1);

    const world::WorldState::Player* role = walk.state().roleOf("townie", walk.serverId());
    ASSERT_NE(role, nullptr);
    EXPECT_TRUE(walk.showsText(std::to_string(role->info.level)));
    EXPECT_TRUE(walk.showsText(hud::CommonTopSprite::formatCurrency(role->info.gold)));
    EXPECT_EQ(app::MainUIManager::mainMap()->getAllFuncationObject().size(), 14U);
    EXPECT_TRUE(test::shotMatchesGolden(town, "app/hud/town.png"));
}

// The way back to the login scene (the world restarted and refused the session) takes every HUD window and the
// town off the screen; a second account then finds the same HUD, built once, showing nothing of the first.
TEST(HudWalk, ASecondAccountFindsTheHudBuiltOnceAndNothingOfTheFirst)
{
    KV_WALK_NEEDS_GPU();
    test::PlayerWalk walk;
    walk.startClient();
    auto script = walk.script();
    const std::vector<std::string> hud{
        std::string(hud::HeadUI::REG_UI_NAME), std::string(hud::FuncationBarUI::REG_UI_NAME),
        std::string(hud::RightShowUI::REG_UI_NAME), std::string(hud::CommonTopSprite::REG_UI_NAME)};
    test::PlayerWalk::newPlayer(*script, "firstcomer", "Firstcomer");
    script->waitSettled(PlayerState::World);
    script->waitForWindow("headUI");
    script->waitUntil("the first name on the head panel",
                      [&walk](app::ClientApp&) { return walk.showsText("Firstcomer"); });
    // The world's greeting runs across the screen; what waits behind it shows how often it arrived.
    std::size_t firstQueue = 0;
    script->waitUntil("the greeting on the ticker", [&firstQueue](app::ClientApp& client) {
        if (!app::PlayerScript::isShown(client, hud::RunningTextUI::REG_UI_NAME) || !hud::RunningTextUI::inc())
            return false;
        firstQueue = hud::RunningTextUI::inc()->queued();
        return true;
    });
    ui::KvUIBase* firstHead = nullptr;
    script->then([&firstHead] { firstHead = ui::KvUIManager::getRegedUIInstance("headUI").get(); });
    script->then([&walk] { walk.restartWorld(); });
    script->waitUntil("the lost connection noticed", [](app::ClientApp&) {
        return !game::GameContext::gameClient() || !game::GameContext::gameClient()->isConnected();
    });
    script->deactivate().activate();
    script->waitForWindow("messageBoxUI");
    script->waitUntil("the login scene under the box", [](app::ClientApp& client) {
        return app::PlayerScript::isIn(client, PlayerState::Login) &&
               !app::PlayerScript::isIn(client, PlayerState::World);
    });
    script->step("no HUD window and no town left", [&hud](app::ClientApp& client, std::string& reason) {
        for (const std::string& name : hud) {
            if (app::PlayerScript::isShown(client, name)) {
                reason = name + " is still on the screen";
                return app::PlayerScript::Status::Failed;
            }
        }
        if (app::MainUIManager::mainMap() && app::MainUIManager::mainMap()->stage()) {
            reason = "the town is still on the screen";
            return app::PlayerScript::Status::Failed;
        }
        return app::PlayerScript::Status::Done;
    });
    script->tap("messageBoxUI", "buttonOK");
    // The scene remembers the first account: another one is typed after "change account".
    script->waitFor(PlayerState::Login)
        .dismissNotice()
        .changeAccount("newcomer", "newcomer-password")
        .nameRole("Newcomer");

    script->waitSettled(PlayerState::World);
    script->waitForWindow("headUI");
    script->waitUntil("the town again", [](app::ClientApp&) {
        return app::MainUIManager::mainMap() && app::MainUIManager::mainMap()->stage();
    });
    script->waitUntil("the second name on the head panel",
                      [&walk](app::ClientApp&) { return walk.showsText("Newcomer"); });
    std::size_t secondQueue = 0;
    script->waitUntil("the greeting on the ticker again", [&secondQueue](app::ClientApp& client) {
        if (!app::PlayerScript::isShown(client, hud::RunningTextUI::REG_UI_NAME) || !hud::RunningTextUI::inc())
            return false;
        secondQueue = hud::RunningTextUI::inc()->queued();
        return true;
    });
    script->waitFrames(test::PlayerWalk::kFps).screenshot(walk.shotPath("second-account"));
    ASSERT_TRUE(walk.play(*script)) << walk.why();
    EXPECT_FALSE(walk.showsText("Firstcomer"));
    EXPECT_EQ(ui::KvUIManager::getRegedUIInstance("headUI").get(), firstHead) << "the HUD is built once";
    EXPECT_EQ(secondQueue, firstQueue) << "each announcement heard once";
    const world::WorldState::Player* role = walk.state().roleOf("newcomer", walk.serverId());
    ASSERT_NE(role, nullptr);
    EXPECT_TRUE(walk.showsText(hud::CommonTopSprite::formatCurrency(role->info.gold)));
}

} // namespace
} // namespace kv
