// The main scene as a new player meets it: after character creation the town hub fills the screen under the
// head panel, the top bar and the prompt strip, which show the player's name, level and gold as the world
// sent them; the town scrolls by dragging.
#include <gtest/gtest.h>

#include <string>

#include "app/MainUIManager.h"
#include "app/PlayerScript.h"
#include "game/player/LocalPlayerManager.h"
#include "hud/guide/NoviceGuideManager.h"
#include "hud/guide/NoviceGuideMaskShape.h"
#include "hud/top/CommonTopSprite.h"
#include "hud/town/MainMap.h"
#include "hud/town/MainMapFuncationTypeList.h"
#include "net/messages/records/player.h"
#include "platform/gpu/GlesContext.h"
#include "tests/app/PlayerWalk.h"

namespace kv {
namespace {

using app::PlayerState;

#define KV_WALK_NEEDS_GPU()                                                                                            \
    do {                                                                                                               \
        std::string kvReason;                                                                                          \
        KV_GPU_OR_SKIP(platform::GlesContext::createHeadless(16, 16, &kvReason) != nullptr, kvReason);                 \
    } while (false)

void newPlayer(app::PlayerScript& script, const std::string& user, const std::string& name)
{
    script.waitFor(PlayerState::Login)
        .dismissNotice()
        .tap("loginScene", "inputUser")
        .clearInput()
        .type(user)
        .tap("loginScene", "inputPassword")
        .clearInput()
        .type(user + "-password")
        .tap("serveceListUI", "BTN_begin");
    script.waitFor(PlayerState::CreateRole)
        .tap("createRoleUI", "txtName")
        .clearInput()
        .type(name)
        .tap("createRoleUI", "buttonRegister");
}

TEST(HudWalk, ANewPlayerLandsInTheTownWithTheHud)
{
    KV_WALK_NEEDS_GPU();
    test::PlayerWalk walk;
    walk.startClient();
    auto script = walk.script();
    newPlayer(*script, "townie", "Townie");
    script->waitSettled(PlayerState::World);
    script->waitForWindow("headUI");
    script->waitForWindow("FuncationPromptUI");
    script->waitUntil("the town under the windows", [](app::ClientApp&) {
        return app::MainUIManager::mainMap() && app::MainUIManager::mainMap()->stage();
    });
    script->waitUntil("the player's name on the head panel",
                      [&walk](app::ClientApp&) { return walk.showsText("Townie"); });
    script->waitFrames(test::PlayerWalk::kFps).screenshot(walk.shotPath("town"));
    // The guide's first step points at the campaign camp, over a mask with a hole on it.
    script->waitUntil("the guide to the campaign camp", [](app::ClientApp&) {
        return hud::NoviceGuideManager::shownGuide("g0001") && hud::NoviceGuideManager::isGuideMask();
    });
    script->waitFrames(test::PlayerWalk::kFps).screenshot(walk.shotPath("town-guide"));
    // A tap outside the hole is refused; the tap on the camp goes through.
    script->tap(std::string(app::PlayerScript::kTown), std::string(hud::MainMapFuncationTypeList::GEM));
    script->tap(std::string(app::PlayerScript::kTown), std::string(hud::MainMapFuncationTypeList::GO));
    script->waitFrames(test::PlayerWalk::kFps);
    ASSERT_TRUE(walk.play(*script)) << walk.why();
    ASSERT_NE(hud::NoviceGuideManager::guideMask(), nullptr);
    EXPECT_EQ(hud::NoviceGuideManager::guideMask()->refusedTaps(), 1);

    const world::WorldState::Player* role = walk.state().roleOf("townie", walk.serverId());
    ASSERT_NE(role, nullptr);
    EXPECT_TRUE(walk.showsText(std::to_string(role->info.level)));
    EXPECT_TRUE(walk.showsText(hud::CommonTopSprite::formatCurrency(role->info.gold)));
    EXPECT_EQ(app::MainUIManager::mainMap()->getAllFuncationObject().size(), 14U);
}

} // namespace
} // namespace kv
