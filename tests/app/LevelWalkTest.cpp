// A player near the end of level 5 follows the novice guide to the campaign screen and its GO; the battle's
// experience raises the player to level 6, the head panel shows it and the guide, whose groups end at level 5,
// is gone from the town.
#include <gtest/gtest.h>

#include <string>

#include "app/ClientApp.h"
#include "app/MainUIManager.h"
#include "app/PlayerScript.h"
#include "battle/playback/BattleManager.h"
#include "game/player/LocalPlayerManager.h"
#include "game/scenes/GameMainScene.h"
#include "hud/guide/NoviceGuideManager.h"
#include "hud/town/MainMap.h"
#include "hud/town/MainMapFuncationTypeList.h"
#include "net/messages/records/player.h"
#include "platform/gpu/GlesContext.h"
#include "tests/app/PlayerWalk.h"
#include "tests/support/TestSupport.h"
#include "ui/icon/IconServices.h"
#include "world/ActMapUI.h"

namespace kv {
namespace {

using app::PlayerScript;
using app::PlayerState;
using battle::BattleManager;

const std::string kCampaign(world::ActMapUI::REG_UI_NAME);
const std::string kTown(PlayerScript::kTown);
const std::string kCamp(hud::MainMapFuncationTypeList::GO);

bool inTownWithHud(app::ClientApp& client)
{
    const auto& scene = game::GameMainScene::inc();
    return !BattleManager::isInBattle() && scene && scene->visible() && PlayerScript::isShown(client, "headUI") &&
           app::MainUIManager::mainMap() && app::MainUIManager::mainMap()->stage();
}

TEST(LevelWalk, ABattlesExperienceRaisesTheLevelAndTheGuideRetires)
{
    std::string reason;
    KV_GPU_OR_SKIP(platform::GlesContext::createHeadless(16, 16, &reason) != nullptr, reason);
    test::PlayerWalk walk;
    walk.addAccount("climber", "climber-password", "Climber");
    // Level 5 needs 2500; the camp's stage for a new account, the campaign's second, pays 50.
    const std::string playerId = walk.state().roleOf("climber", walk.serverId())->info.playerId;
    walk.state().updateRecord(playerId, [](net::messages::LocalPlayerInfo& info) {
        info.level = 5;
        info.exp = 2480;
    });
    walk.startClient();
    auto script = walk.script();
    script->waitFor(PlayerState::Login).dismissNotice().typeAccount("climber", "climber-password");
    script->waitSettled(PlayerState::World)
        .waitUntil("the guide to the campaign camp",
                   [](app::ClientApp&) {
                       return hud::NoviceGuideManager::shownGuide("g0001") && hud::NoviceGuideManager::isGuideMask();
                   })
        .tap(kTown, kCamp)
        .waitForWindow(kCampaign)
        .waitUntil("the role on its stage",
                   [](app::ClientApp&) {
                       const world::ActMapUI* campaign = world::ActMapUI::inc();
                       return campaign && !campaign->roleAtPieceCode().empty() && !campaign->isCreatePath();
                   })
        .tap(kCampaign, "goButton");
    script->setTimeoutFrames(6000);
    script->waitForWindow("battleWinLoseUI").waitFrames(60);
    script->setTimeoutFrames(PlayerScript::kDefaultTimeoutFrames);
    script->tap("battleWinLoseUI", "commonOKButton")
        .waitForWindow(kCampaign)
        .tap(kCampaign, "backButton")
        .waitUntil("back in the town with its HUD", inTownWithHud)
        .waitFrames(test::PlayerWalk::kFps * 2)
        .screenshot(walk.shotPath("level-six-town"));
    ASSERT_TRUE(walk.play(*script, 40000)) << walk.why();

    const auto* role = walk.state().roleOf("climber", walk.serverId());
    ASSERT_NE(role, nullptr);
    EXPECT_EQ(role->info.level, 6u);
    EXPECT_EQ(role->info.exp, 30);
    const auto& mine = game::LocalPlayerManager::localPlayerInfo();
    ASSERT_TRUE(mine);
    EXPECT_EQ(mine->level, 6u) << "the client heard the level-up";
    EXPECT_EQ(mine->exp, 30);
    EXPECT_TRUE(walk.showsText("6")) << "the head panel shows the new level";
    EXPECT_FALSE(hud::NoviceGuideManager::shownGuide("g0001")) << "the guide points at the camp again";
    EXPECT_FALSE(hud::NoviceGuideManager::isGuideMask());
    // The battle's award items have their rows for their icons.
    ASSERT_TRUE(ui::IconServices::current().getItemConfig);
    EXPECT_NE(ui::IconServices::current().getItemConfig("potionRed"), nullptr);
}

} // namespace
} // namespace kv
