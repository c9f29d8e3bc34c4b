// The new player's road, walked as a player: a new account creates its role and lands in the town, follows the
// guide to the campaign camp, whose tap opens the formation screen with the first stage held, drags a hero to
// another site, presses Battle, watches the battle the local world resolved to its result and closes it back
// into the town; then fights a second time in the same session.
#include <gtest/gtest.h>

#include <string>

#include "app/ClientApp.h"
#include "app/MainUIManager.h"
#include "app/PlayerScript.h"
#include "battle/formation/ContinualSkill.h"
#include "battle/formation/HeadBar.h"
#include "battle/playback/BattleManager.h"
#include "game/map/BattleController.h"
#include "game/map/BattleMap.h"
#include "game/scenes/GameMainScene.h"
#include "hud/guide/NoviceGuideManager.h"
#include "hud/town/MainMap.h"
#include "hud/town/MainMapFuncationTypeList.h"
#include "platform/gpu/GlesContext.h"
#include "platform/stage/NativeStage.h"
#include "scene/core/SceneGraph.h"
#include "tests/app/PlayerWalk.h"
#include "tests/support/TestSupport.h"
#include "ui/KvUIManager.h"

namespace kv {
namespace {

using app::PlayerScript;
using app::PlayerState;
using battle::BattleManager;
using battle::ContinualSkill;
using Status = PlayerScript::Status;

#define KV_WALK_NEEDS_GPU()                                                                                            \
    do {                                                                                                               \
        std::string kvReason;                                                                                          \
        KV_GPU_OR_SKIP(platform::GlesContext::createHeadless(16, 16, &kvReason) != nullptr, kvReason);                 \
    } while (false)

const std::string kScreen(ContinualSkill::REG_UI_NAME);
const std::string kTown(PlayerScript::kTown);
const std::string kCamp(hud::MainMapFuncationTypeList::GO);

ContinualSkill* screen() { return dynamic_cast<ContinualSkill*>(ui::KvUIManager::getRegedUIInstance(kScreen).get()); }

// The frame as the player sees it (the native layers over the scene), compared with a stored Mesa golden.
PlayerScript::Step golden(std::string relative)
{
    return [relative = std::move(relative)](app::ClientApp& client, std::string& reason) {
        scene::SceneGraph* graph = client.sceneGraph();
        if (!graph || !graph->contextValid()) {
            reason = "no GPU context to read the frame from";
            return Status::Failed;
        }
        platform::PixelBuffer frame = graph->context()->readBackBuffer();
        client.stage()->compositeOverlays(frame);
        const ::testing::AssertionResult same = test::matchesGolden(frame, relative);
        if (same)
            return Status::Done;
        reason = same.message();
        return Status::Failed;
    };
}

void newPlayer(PlayerScript& script, const std::string& user, const std::string& name)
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

bool inTownWithHud(app::ClientApp& client)
{
    const auto& scene = game::GameMainScene::inc();
    return !BattleManager::isInBattle() && scene && scene->visible() && PlayerScript::isShown(client, "headUI") &&
           app::MainUIManager::mainMap() && app::MainUIManager::mainMap()->stage();
}

// Battle on the formation screen, the battle to its result, and the result closed: back in the town.
void fight(PlayerScript& script, test::PlayerWalk& walk, const std::string& name)
{
    script.tap(kScreen, "btn_bettle")
        .waitUntil("the battle plays",
                   [](app::ClientApp&) {
                       return BattleManager::currentBattleMap() &&
                              BattleManager::currentBattleMap()->battleController()->isPlaying();
                   })
        .waitFrames(45)
        .screenshot(walk.shotPath(name + "-battle"));
    script.setTimeoutFrames(6000);
    script.waitForWindow("battleWinLoseUI").waitFrames(60).screenshot(walk.shotPath(name + "-result"));
    script.setTimeoutFrames(PlayerScript::kDefaultTimeoutFrames);
    script.tap("battleWinLoseUI", "commonOKButton")
        .waitUntil("back in the town with its HUD", inTownWithHud)
        .waitFrames(test::PlayerWalk::kFps)
        .screenshot(walk.shotPath(name + "-town"));
}

TEST(RoadWalk, ANewPlayerFollowsTheGuideToAFormationAndABattleAndBackToTheTownTwice)
{
    KV_WALK_NEEDS_GPU();
    test::PlayerWalk walk;
    walk.startClient();
    auto script = walk.script();
    newPlayer(*script, "roadie", "Roadie");
    script->waitSettled(PlayerState::World)
        .waitUntil("the guide to the campaign camp",
                   [](app::ClientApp&) {
                       return hud::NoviceGuideManager::shownGuide("g0001") && hud::NoviceGuideManager::isGuideMask();
                   })
        .waitFrames(test::PlayerWalk::kFps)
        .screenshot(walk.shotPath("road-town-guide"))
        .step("the town with the guide's mask", golden("app/road-town-guide.png"))
        // The guide's hole is over the camp: the tap there opens the formation screen with the stage held.
        .tap(kTown, kCamp)
        .waitForWindow(kScreen)
        .waitUntil("the guide to the battle button",
                   [](app::ClientApp&) {
                       return hud::NoviceGuideManager::shownGuide("g0002") &&
                              !hud::NoviceGuideManager::shownGuide("g0001") && !hud::NoviceGuideManager::isGuideMask();
                   })
        .waitFrames(test::PlayerWalk::kFps)
        .screenshot(walk.shotPath("road-formation"))
        .step("the formation screen", golden("app/road-formation.png"))
        .step("the first stage is held", [](app::ClientApp&, std::string& reason) {
            if (screen() && screen()->heldRequest())
                return Status::Done;
            reason = "the camp opened the formation screen without the stage's request";
            return Status::Failed;
        });
    // The hero of site 2 is dragged onto the hero of site 1: the two change places.
    script->drag(kScreen, "head_m03", "head_m02")
        .waitFrames(4)
        .step("the heroes changed places",
              [](app::ClientApp&, std::string& reason) {
                  battle::HeadBar* moved = screen() ? screen()->head("m03") : nullptr;
                  battle::HeadBar* other = screen() ? screen()->head("m02") : nullptr;
                  if (moved && other && moved->site() == 1 && other->site() == 2)
                      return Status::Done;
                  reason = "the drag did not swap the heroes of sites 1 and 2";
                  return Status::Failed;
              })
        .screenshot(walk.shotPath("road-formation-dragged"));
    fight(*script, walk, "road-first");
    // A second battle in the same session, from the same building; the formation is unchanged now.
    script->tap(kTown, kCamp).waitForWindow(kScreen).waitFrames(4);
    fight(*script, walk, "road-second");
    ASSERT_TRUE(walk.play(*script, 40000)) << walk.why();

    const world::WorldState::Player* role = walk.state().roleOf("roadie", walk.serverId());
    ASSERT_NE(role, nullptr);
    const std::string& formation = role->features.at("formation");
    EXPECT_NE(formation.find(R"("1":{"0":1,"1":3,"2":2})"), std::string::npos) << formation;
    const std::string& battles = role->features.at("battle");
    EXPECT_NE(battles.find(R"("battles":2)"), std::string::npos) << battles.substr(0, 80);
    EXPECT_NE(battles.find(R"("passed":["a0101"])"), std::string::npos) << "the first stage was won";
    EXPECT_GT(role->info.gold, 0) << "the battles' gold is the player's";
}

} // namespace
} // namespace kv
