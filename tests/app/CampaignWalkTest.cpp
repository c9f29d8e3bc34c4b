// The campaign screen walked as a player: a new account taps the camp, finds its role on the world's stage,
// taps GO, fights, comes back with the role one piece on and the world's gold and experience in the header,
// passes a second stage (the boss's challenge) and goes back to town.
#include <gtest/gtest.h>

#include <string>

#include "app/ClientApp.h"
#include "app/MainUIManager.h"
#include "app/PlayerScript.h"
#include "battle/formation/ContinualSkill.h"
#include "battle/playback/BattleManager.h"
#include "game/map/ActMapManager.h"
#include "game/scenes/GameMainScene.h"
#include "hud/town/MainMap.h"
#include "hud/town/MainMapFuncationTypeList.h"
#include "tests/app/PlayerWalk.h"
#include "tests/support/TestSupport.h"
#include "ui/KvUIManager.h"
#include "world/ActMapUI.h"

namespace kv {
namespace {

using app::PlayerScript;
using app::PlayerState;
using Status = PlayerScript::Status;

const std::string kCampaign(world::ActMapUI::REG_UI_NAME);
const std::string kFormation(battle::ContinualSkill::REG_UI_NAME);
const std::string kTown(PlayerScript::kTown);
const std::string kCamp(hud::MainMapFuncationTypeList::GO);

world::ActMapUI* screen() { return world::ActMapUI::inc(); }

// The role stands on the stage the world has the player at, and no reveal is running.
bool roleOnTheWorldsStage(app::ClientApp&)
{
    const game::CampaignModel* model = game::CampaignModel::current();
    return screen() && model && !model->playerAtActMapCode().empty() && screen()->playerRole() &&
           screen()->roleAtPieceCode() == model->playerAtActMapCode() && !screen()->isCreatePath() &&
           !screen()->flow().lockGo();
}

bool inTown(app::ClientApp& client)
{
    const auto& scene = game::GameMainScene::inc();
    return !battle::BattleManager::isInBattle() && scene && scene->visible() &&
           PlayerScript::isShown(client, "headUI") && !PlayerScript::isShown(client, kCampaign);
}

// GO, the battle to its result, the result closed: back on the campaign screen with the role on the new stage.
// Battle on a level-1 player's formation screen saves it and closes it over the campaign screen.
void closeFormation(PlayerScript& script)
{
    script.waitForWindow(kFormation)
        .waitFrames(4)
        .tap(kFormation, "btn_bettle")
        .waitUntil("the formation closed", [](app::ClientApp& c) { return !PlayerScript::isShown(c, kFormation); });
}

// A plain stage ends on the battle result, the boss's challenge on the common one.
void goAndFight(PlayerScript& script, test::PlayerWalk& walk, const std::string& name, const std::string& stage,
                const std::string& result, const std::string& ok, bool stillLevelOne)
{
    script.tap(kCampaign, "goButton");
    script.setTimeoutFrames(6000);
    script.waitForWindow(result).waitFrames(30).screenshot(walk.shotPath(name + "-result"));
    script.setTimeoutFrames(PlayerScript::kDefaultTimeoutFrames);
    script.tap(result, ok).waitForWindow(kCampaign);
    if (stillLevelOne)
        closeFormation(script);
    script
        .waitUntil("the role on the next stage",
                   [stage](app::ClientApp& client) {
                       return roleOnTheWorldsStage(client) && screen()->roleAtPieceCode() == stage;
                   })
        .waitFrames(test::PlayerWalk::kFps * 2)
        .screenshot(walk.shotPath(name + "-back"));
}

TEST(CampaignWalk, ANewPlayerWalksTwoStagesOnTheCampaignScreenAndGoesBackToTown)
{
    KV_WALK_NEEDS_GPU();
    test::PlayerWalk walk;
    walk.startClient();
    auto script = walk.script();
    test::PlayerWalk::newPlayer(*script, "walker", "Walker");
    // A new player is at level 1: the formation screen opens over the campaign screen.
    script->waitSettled(PlayerState::World).tap(kTown, kCamp).waitForWindow(kCampaign);
    closeFormation(*script);
    script->waitUntil("the role on the world's stage", roleOnTheWorldsStage)
        .waitFrames(test::PlayerWalk::kFps * 4)
        .screenshot(walk.shotPath("campaign-open"))
        .step("the campaign screen after the reveal", test::frameMatchesGolden("app/campaign-open.png"));
    goAndFight(*script, walk, "campaign-first", "a0102", "battleWinLoseUI", "commonOKButton", true);
    script->step("the header shows the world's gold and experience", [&walk](app::ClientApp&, std::string& reason) {
        const world::WorldState::Player* role = walk.state().roleOf("walker", walk.serverId());
        if (role && walk.showsText(world::ActMapUI::goldText(role->info.gold)) &&
            walk.showsText(std::to_string(role->info.level)))
            return Status::Done;
        reason = "the header does not show the world's gold and level";
        return Status::Failed;
    });
    goAndFight(*script, walk, "campaign-second", "a0103", "CommonWinLoseUI", "btnOK", false);
    script->tap(kCampaign, "backButton").waitUntil("back in town", inTown).waitFrames(test::PlayerWalk::kFps);
    ASSERT_TRUE(walk.play(*script, 60000)) << walk.why();

    const world::WorldState::Player* role = walk.state().roleOf("walker", walk.serverId());
    ASSERT_NE(role, nullptr);
    EXPECT_EQ(game::CampaignModel::current()->playerAtActMapCode(), "a0103");
    EXPECT_GT(role->info.exp, 0);
}

} // namespace
} // namespace kv
