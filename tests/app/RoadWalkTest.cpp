// The new player's road, walked as a player: a new account creates its role and lands in the town, follows the
// guide to the campaign camp, whose tap opens the campaign screen with the formation screen over it, drags a
// hero to another site, presses Battle, is pointed at GO, taps it, watches the battle the local world resolved
// to its result (the stage's own experience and gold) and closes it back onto the campaign screen; GO again
// fights the next stage, a boss under the boss panel, and the campaign's back button leads to the town.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "app/ClientApp.h"
#include "app/MainUIManager.h"
#include "app/PlayerScript.h"
#include "base/JSONUtil.h"
#include "battle/config/BattleTypeEnum.h"
#include "battle/formation/ContinualSkill.h"
#include "battle/formation/HeadBar.h"
#include "battle/playback/BattleController.h"
#include "battle/playback/BattleManager.h"
#include "battle/playback/BattleMap.h"
#include "battle/results/BattleWinLoseUI.h"
#include "battle/screens/BattleEnergyUI.h"
#include "battle/screens/BattleUI.h"
#include "battle/screens/BattleUIHp.h"
#include "battle/screens/BattleUIHpItem.h"
#include "battle/screens/FightingEffUI.h"
#include "game/GameContext.h"
#include "game/player/LocalPlayerManager.h"
#include "game/scenes/GameMainScene.h"
#include "hud/guide/NoviceGuideManager.h"
#include "hud/town/MainMap.h"
#include "hud/town/MainMapFuncationTypeList.h"
#include "net/messages/map/actMap.h"
#include "scene/display/Image.h"
#include "tests/app/PlayerWalk.h"
#include "tests/support/TestSupport.h"
#include "ui/KvUIManager.h"
#include "ui/box/MsgRegisterFrameUI.h"
#include "ui/controls/KvImageButton.h"
#include "ui/controls/KvTextField.h"
#include "world/ActMapUI.h"

namespace kv {
namespace {

using app::PlayerScript;
using app::PlayerState;
using battle::BattleManager;
using battle::ContinualSkill;
using Status = PlayerScript::Status;

const std::string kScreen(ContinualSkill::REG_UI_NAME);
const std::string kTown(PlayerScript::kTown);
const std::string kCamp(hud::MainMapFuncationTypeList::GO);
const std::string kCampaign(world::ActMapUI::REG_UI_NAME);

template <class T>
std::shared_ptr<T> shownWindow(std::string_view name)
{
    auto window = std::dynamic_pointer_cast<T>(ui::KvUIManager::getRegedUIInstance(name));
    return window && window->parent() && window->thisUiIsShow() ? window : nullptr;
}

ContinualSkill* screen() { return dynamic_cast<ContinualSkill*>(ui::KvUIManager::getRegedUIInstance(kScreen).get()); }

// The campaign screen's role stands on `stage`, no reveal running and GO free.
PlayerScript::Step roleOn(const std::string& stage)
{
    return [stage](app::ClientApp&, std::string& reason) {
        const world::ActMapUI* campaign = world::ActMapUI::inc();
        if (campaign && campaign->roleAtPieceCode() == stage && !campaign->isCreatePath() &&
            !const_cast<world::ActMapUI*>(campaign)->flow().lockGo())
            return Status::Done;
        reason = "the role is not on " + stage + " with GO free";
        return Status::Waiting;
    };
}

bool inTownWithHud(app::ClientApp& client)
{
    const auto& scene = game::GameMainScene::inc();
    return !BattleManager::isInBattle() && scene && scene->visible() && PlayerScript::isShown(client, "headUI") &&
           app::MainUIManager::mainMap() && app::MainUIManager::mainMap()->stage();
}

// Battle on the formation screen saves it; GO on the campaign screen, the battle to its result, and the result
// closed: back on the campaign screen, where a level-1 player finds the formation screen again. With `gains`,
// the result counts up to the stage's experience and gold before it is closed.
void fight(PlayerScript& script, test::PlayerWalk& walk, const std::string& name, const std::string& from,
           std::optional<std::pair<std::int32_t, std::int32_t>> gains = std::nullopt)
{
    script.tap(kScreen, "btn_bettle")
        .waitUntil("the formation closed",
                   [](app::ClientApp& client) { return !PlayerScript::isShown(client, kScreen); })
        .step("the role on its stage", roleOn(from))
        .waitUntil("the guide to GO", [](app::ClientApp&) { return hud::NoviceGuideManager::shownGuide("g0003"); })
        .screenshot(walk.shotPath(name + "-go"))
        .tap(kCampaign, "goButton")
        .waitUntil("the battle plays",
                   [](app::ClientApp&) {
                       return BattleManager::currentBattleMap() &&
                              BattleManager::currentBattleMap()->battleController()->isPlaying();
                   })
        .waitFrames(45)
        .screenshot(walk.shotPath(name + "-battle"));
    script.setTimeoutFrames(6000);
    script.waitForWindow("battleWinLoseUI").waitFrames(60).screenshot(walk.shotPath(name + "-result"));
    if (gains) {
        const std::string exp = "+" + std::to_string(gains->first);
        const std::string gold = "+" + std::to_string(gains->second);
        script
            .waitUntil("the result shows the stage's experience and gold",
                       [exp, gold](app::ClientApp&) {
                           auto result = shownWindow<battle::BattleWinLoseUI>("battleWinLoseUI");
                           return result && result->txtExp() && result->txtGold() && result->txtExp()->text() == exp &&
                                  result->txtGold()->text() == gold;
                       })
            .waitFrames(test::PlayerWalk::kFps)
            .screenshot(walk.shotPath(name + "-gains"))
            .step("the stage's result", test::frameMatchesGolden("app/road-first-gains.png"));
    }
    script.setTimeoutFrames(PlayerScript::kDefaultTimeoutFrames);
    script.tap("battleWinLoseUI", "commonOKButton")
        .waitForWindow(kCampaign)
        .waitForWindow(kScreen)
        .waitFrames(test::PlayerWalk::kFps)
        .screenshot(walk.shotPath(name + "-campaign"));
}

TEST(RoadWalk, ANewPlayerFollowsTheGuideToAFormationAndABattleAndBackToTheTownTwice)
{
    KV_WALK_NEEDS_GPU();
    test::PlayerWalk walk;
    walk.startClient();
    auto script = walk.script();
    test::PlayerWalk::newPlayer(*script, "roadie", "Roadie");
    script->waitSettled(PlayerState::World)
        .waitUntil("the guide to the campaign camp",
                   [](app::ClientApp&) {
                       return hud::NoviceGuideManager::shownGuide("g0001") && hud::NoviceGuideManager::isGuideMask();
                   })
        .waitFrames(test::PlayerWalk::kFps)
        .screenshot(walk.shotPath("road-town-guide"))
        .step("the town with the guide's mask", test::frameMatchesGolden("app/road-town-guide.png"))
        // The guide's hole is over the camp: the tap there opens the campaign screen and the formation over it.
        .tap(kTown, kCamp)
        .waitForWindow(kCampaign)
        .waitForWindow(kScreen)
        .waitUntil("the guide to the battle button",
                   [](app::ClientApp&) {
                       return hud::NoviceGuideManager::shownGuide("g0002") &&
                              !hud::NoviceGuideManager::shownGuide("g0001") && !hud::NoviceGuideManager::isGuideMask();
                   })
        .waitFrames(test::PlayerWalk::kFps)
        .screenshot(walk.shotPath("road-formation"))
        .step("the formation screen", test::frameMatchesGolden("app/road-formation.png"));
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
    // The second stage of the demo campaign pays 50 experience and 60 gold.
    fight(*script, walk, "road-first", "a0101", std::pair{50, 60});
    // Back on the campaign screen the role stands one piece on; GO fights the next stage, the boss, under the
    // boss panel: the enemy's long bar with its prizes.
    script->tap(kScreen, "btn_bettle")
        .waitUntil("the formation closed",
                   [](app::ClientApp& client) { return !PlayerScript::isShown(client, kScreen); })
        .step("the role one piece on", roleOn("a0102"))
        .tap(kCampaign, "goButton")
        .waitUntil("the boss battle plays",
                   [](app::ClientApp&) {
                       return BattleManager::currentBattleMap() &&
                              BattleManager::currentBattleMap()->battleController()->isPlaying();
                   })
        .waitFrames(45)
        .screenshot(walk.shotPath("road-boss-battle"))
        .step("the battle HUD over the boss fight", test::frameMatchesGolden("app/road-boss-battle.png"))
        .step("the boss panel", [](app::ClientApp&, std::string& reason) {
            auto hud = shownWindow<battle::BattleUI>(battle::BattleUI::REG_UI_NAME);
            if (!hud) {
                reason = "no HUD";
                return Status::Failed;
            }
            battle::BattleUIHpItemBar* bar = hud->battleHpItemBar()->rightHpBar();
            if (!bar || BattleManager::currentBattleType() != battle::BattleTypeEnum::CHALLENGE ||
                hud->battleUIHp() != hud->battleHpItemBar() || !hud->battleHpItemBar()->parent() ||
                hud->battleHpBar()->parent() || bar->hpIconList().size() != 3 ||
                bar->maxHP() != BattleManager::rightTeamMaxHP() || hud->leftEnergy()->y() != -40) {
                reason = "the challenge did not show the boss panel with its three prizes";
                return Status::Failed;
            }
            return Status::Done;
        });
    // A new player is below the second speed's level: the tap says so and the speed stays.
    script->tap(std::string(battle::BattleUI::REG_UI_NAME), "speedButtonX1")
        .waitUntil("the speed's level message",
                   [](app::ClientApp&) {
                       auto toast = shownWindow<ui::MsgRegisterFrameUI>(ui::MsgRegisterFrameUI::REG_UI_NAME);
                       return toast && toast->textvalue().find("5") != std::string::npos;
                   })
        .screenshot(walk.shotPath("road-boss-speed"))
        .step("the first speed stays", [](app::ClientApp&, std::string& reason) {
            auto hud = shownWindow<battle::BattleUI>(battle::BattleUI::REG_UI_NAME);
            if (hud && hud->speedButtonX1()->visible() && !hud->speedButtonX2()->visible() &&
                base::JSONUtil::getInt(game::GameContext::userConfig(), {"battleSpeed"}, 0) == 1)
                return Status::Done;
            reason = "the tap changed the battle speed below its level";
            return Status::Failed;
        });
    script->setTimeoutFrames(6000);
    // A challenge is not a plain stage: it ends on the common result screen.
    script->waitForWindow("CommonWinLoseUI").waitFrames(60).screenshot(walk.shotPath("road-boss-result"));
    script->setTimeoutFrames(PlayerScript::kDefaultTimeoutFrames);
    script->tap("CommonWinLoseUI", "btnOK")
        .waitForWindow(kCampaign)
        .step("the role on the boss's stage", roleOn("a0103"))
        .waitUntil("no pop-up over the campaign screen",
                   [](app::ClientApp& client) {
                       return !PlayerScript::isShown(client, kScreen) &&
                              !shownWindow<battle::FightingEffUI>(battle::FightingEffUI::REG_UI_NAME);
                   })
        .screenshot(walk.shotPath("road-boss-campaign"))
        .tap(kCampaign, "backButton")
        .waitUntil("back in the town with its HUD", inTownWithHud)
        .waitFrames(test::PlayerWalk::kFps)
        .screenshot(walk.shotPath("road-boss-town"));
    ASSERT_TRUE(walk.play(*script, 40000)) << walk.why();

    const world::WorldState::Player* role = walk.state().roleOf("roadie", walk.serverId());
    ASSERT_NE(role, nullptr);
    const std::string& formation = role->features.at("formation");
    EXPECT_NE(formation.find(R"("1":{"0":1,"1":3,"2":2})"), std::string::npos) << formation;
    const std::string& battles = role->features.at("battle");
    EXPECT_NE(battles.find(R"("battles":2)"), std::string::npos) << battles.substr(0, 80);
    const std::string& campaign = role->features.at("campaign");
    EXPECT_NE(campaign.find(R"("open":2,"at":"a0103")"), std::string::npos) << campaign;
    EXPECT_NE(battles.find(R"("battleType":25)"), std::string::npos) << "the last battle was the boss's challenge";
    EXPECT_GT(role->info.gold, 0) << "the battles' gold is the player's";
}

} // namespace
} // namespace kv
