// The new player's road, walked as a player: a new account creates its role and lands in the town, follows the
// guide to the campaign camp, whose tap opens the campaign screen with the formation screen over it, drags a
// hero to another site, presses Battle, is pointed at GO, taps it, watches the battle the local world resolved
// to its result (the stage's own experience and gold) and closes it back onto the campaign screen; GO again
// fights the next stage, a boss under the boss panel, and the campaign's back button leads to the town.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/PlayerScript.h"
#include "base/JSONUtil.h"
#include "battle/config/BattleTypeEnum.h"
#include "battle/formation/ContinualSkill.h"
#include "battle/screens/BattleUI.h"
#include "battle/screens/FightingEffUI.h"
#include "game/GameContext.h"
#include "hud/town/MainMapFuncationTypeList.h"
#include "platform/files/FileRoot.h"
#include "tests/app/PlayerWalk.h"
#include "tests/app/WorldRecords.h"
#include "tests/support/TestSupport.h"
#include "ui/box/MsgRegisterFrameUI.h"
#include "world/ActMapUI.h"

namespace kv {
namespace {

using app::PlayerScript;
using app::PlayerState;
using battle::ContinualSkill;
using Status = PlayerScript::Status;

const std::string kScreen(ContinualSkill::REG_UI_NAME);
const std::string kTown(PlayerScript::kTown);
const std::string kCamp(hud::MainMapFuncationTypeList::GO);
const std::string kCampaign(world::ActMapUI::REG_UI_NAME);
const std::string kHud(battle::BattleUI::REG_UI_NAME);
const std::string kCurtain(ui::WindowName::battleLoadingUI);
const std::string kUser = "roadie";

Status fail(std::string& reason, std::string why)
{
    reason = std::move(why);
    return Status::Failed;
}

// The world has the role on `stage` of the campaign.
PlayerScript::Step roleOn(test::PlayerWalk& walk, const std::string& stage)
{
    return [&walk, stage](app::ClientApp&, std::string& reason) {
        const world::WorldState::Player* role = walk.state().roleOf(kUser, walk.serverId());
        const auto campaign = role ? role->features.find("campaign") : decltype(role->features.find("")){};
        if (role && campaign != role->features.end() &&
            campaign->second.find(R"("at":")" + stage + '"') != std::string::npos)
            return Status::Done;
        reason = "the role is not on " + stage;
        return Status::Waiting;
    };
}

bool battlePlays(app::ClientApp& client)
{
    return PlayerScript::isShown(client, kHud) && !PlayerScript::isShown(client, kCurtain);
}

// The curtain comes down over the campaign screen: GO was taken (a tap while the role still walks does nothing).
bool curtainDown(app::ClientApp& client)
{
    return PlayerScript::isShown(client, kCurtain) || PlayerScript::isShown(client, kHud);
}

bool inTownWithHud(app::ClientApp& client)
{
    return !PlayerScript::isShown(client, kHud) && PlayerScript::isShown(client, ui::WindowName::headUI) &&
           PlayerScript::positionOf(client, kTown, kCamp).has_value();
}

// Battle on the formation screen saves it; GO on the campaign screen, the battle to its result, and the result
// closed: back on the campaign screen, where a level-1 player finds the formation screen again. With `gains`,
// the result counts up to the stage's experience and gold before it is closed.
void fight(PlayerScript& script, test::PlayerWalk& walk, const std::string& name, const std::string& from,
           std::optional<std::pair<std::int32_t, std::int32_t>> gains = std::nullopt)
{
    const std::string toGo = test::guideText("g0003");
    script.tap(kScreen, "btn_bettle")
        .waitUntil("the formation closed",
                   [](app::ClientApp& client) { return !PlayerScript::isShown(client, kScreen); })
        .step("the role on its stage", roleOn(walk, from))
        .waitUntil("the guide to GO", [&walk, toGo](app::ClientApp&) { return walk.showsText(toGo); })
        .screenshot(walk.shotPath(name + "-go"))
        .tapUntil(kCampaign, "goButton", "GO taken", curtainDown)
        .waitUntil("the battle plays", battlePlays)
        .waitFrames(45)
        .screenshot(walk.shotPath(name + "-battle"));
    script.setTimeoutFrames(6000);
    script.waitForWindow(ui::WindowName::battleWinLoseUI).waitFrames(60).screenshot(walk.shotPath(name + "-result"));
    if (gains) {
        const std::string exp = "+" + std::to_string(gains->first);
        const std::string gold = "+" + std::to_string(gains->second);
        script
            .waitUntil("the result shows the stage's experience and gold",
                       [exp, gold](app::ClientApp& client) {
                           return PlayerScript::textOf(client, ui::WindowName::battleWinLoseUI, "txtExp_hide") == exp &&
                                  PlayerScript::textOf(client, ui::WindowName::battleWinLoseUI, "txtGold_hide") == gold;
                       })
            .waitFrames(test::PlayerWalk::kFps)
            .screenshot(walk.shotPath(name + "-gains"))
            .step("the stage's result", test::frameMatchesGolden("app/road-first-gains.png"));
    }
    script.setTimeoutFrames(PlayerScript::kDefaultTimeoutFrames);
    script.tap(ui::WindowName::battleWinLoseUI, "commonOKButton")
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
    test::PlayerWalk::newPlayer(*script, kUser, "Roadie");
    // The guides' words; the goldens below show their masks (over the town, none over the formation).
    const std::string toCamp = test::guideText("g0001");
    const std::string toBattle = test::guideText("g0002");
    ASSERT_FALSE(toCamp.empty() || toBattle.empty() || test::guideText("g0003").empty());
    script->waitSettled(PlayerState::World)
        .waitUntil("the guide to the campaign camp",
                   [&walk, toCamp](app::ClientApp&) { return walk.showsText(toCamp); })
        .waitFrames(test::PlayerWalk::kFps)
        .screenshot(walk.shotPath("road-town-guide"))
        .step("the town with the guide's mask", test::frameMatchesGolden("app/road-town-guide.png"))
        // The guide's hole is over the camp: the tap there opens the campaign screen and the formation over it.
        .tap(kTown, kCamp)
        .waitForWindow(kCampaign)
        .waitForWindow(kScreen)
        .waitUntil(
            "the guide to the battle button",
            [&walk, toCamp, toBattle](app::ClientApp&) { return walk.showsText(toBattle) && !walk.showsText(toCamp); })
        .waitFrames(test::PlayerWalk::kFps)
        .screenshot(walk.shotPath("road-formation"))
        .step("the formation screen", test::frameMatchesGolden("app/road-formation.png"));
    // The hero of site 2 is dragged onto the hero of site 1: the two change places.
    auto sites = std::make_shared<std::pair<scene::Point, scene::Point>>();
    script
        ->step("the heroes on their sites",
               [sites](app::ClientApp& client, std::string& reason) {
                   const auto moved = PlayerScript::positionOf(client, kScreen, "head_m03");
                   const auto other = PlayerScript::positionOf(client, kScreen, "head_m02");
                   if (!moved || !other)
                       return fail(reason, "the heroes of sites 1 and 2 are not shown");
                   *sites = {*moved, *other};
                   return Status::Done;
               })
        .drag(kScreen, "head_m03", "head_m02")
        .waitFrames(4)
        .step("the heroes changed places",
              [sites](app::ClientApp& client, std::string& reason) {
                  const auto moved = PlayerScript::positionOf(client, kScreen, "head_m03");
                  const auto other = PlayerScript::positionOf(client, kScreen, "head_m02");
                  const auto near = [](const scene::Point& a, const scene::Point& b) {
                      return std::abs(a.x - b.x) < 2 && std::abs(a.y - b.y) < 2;
                  };
                  if (moved && other && near(*moved, sites->second) && near(*other, sites->first))
                      return Status::Done;
                  return fail(reason, "the drag did not swap the heroes of sites 1 and 2");
              })
        .screenshot(walk.shotPath("road-formation-dragged"));
    // The second stage of the demo campaign pays 50 experience and 60 gold.
    fight(*script, walk, "road-first", "a0101", std::pair{50, 60});
    // Back on the campaign screen the role stands one piece on; GO fights the next stage, the boss, under the
    // boss panel: the enemy's long bar with its prizes.
    script->tap(kScreen, "btn_bettle")
        .waitUntil("the formation closed",
                   [](app::ClientApp& client) { return !PlayerScript::isShown(client, kScreen); })
        .step("the role one piece on", roleOn(walk, "a0102"))
        .tapUntil(kCampaign, "goButton", "GO taken", curtainDown)
        .waitUntil("the boss battle plays", battlePlays)
        .waitFrames(45)
        .screenshot(walk.shotPath("road-boss-battle"))
        .step("the battle HUD over the boss fight", test::frameMatchesGolden("app/road-boss-battle.png"))
        .step("the boss panel", [&walk](app::ClientApp& client, std::string& reason) {
            // The boss panel: the enemy's long bar alone, no bar of the player's team.
            if (!PlayerScript::positionOf(client, kHud, "rightHpBar") ||
                PlayerScript::positionOf(client, kHud, "leftHpBar"))
                return fail(reason, "the challenge did not show the boss panel");
            const auto record = test::lastBattle(walk, kUser);
            if (!record || record->battleType != battle::BattleTypeEnum::CHALLENGE || record->awardHpItems.size() != 3)
                return fail(reason, "the world did not send a challenge with three prizes on the enemy's bar");
            return Status::Done;
        });
    // A new player is below the second speed's level: the tap says so and the speed stays.
    // The button answers once the battle runs.
    script
        ->tapUntil(kHud, "speedButtonX1", "the speed's level message",
                   [](app::ClientApp& client) {
                       return PlayerScript::reads(client, std::string(ui::MsgRegisterFrameUI::REG_UI_NAME), "5");
                   })

        .screenshot(walk.shotPath("road-boss-speed"))
        .step("the first speed stays", [&walk](app::ClientApp& client, std::string& reason) {
            const platform::FileRoot storage(walk.storage(), false);
            const auto saved = storage.read(game::GameContext::USER_RECORD);
            rapidjson::Document record;
            if (saved)
                record.Parse(reinterpret_cast<const char*>(saved->data()), saved->size());
            if (PlayerScript::positionOf(client, kHud, "speedButtonX1") &&
                !PlayerScript::positionOf(client, kHud, "speedButtonX2") &&
                (!saved || base::JSONUtil::getInt(record, {"battleSpeed"}, 1) == 1))
                return Status::Done;
            return fail(reason, "the tap changed the battle speed below its level");
        });
    script->setTimeoutFrames(6000);
    // A challenge is not a plain stage: it ends on the common result screen.
    script->waitForWindow(ui::WindowName::CommonWinLoseUI).waitFrames(60).screenshot(walk.shotPath("road-boss-result"));
    script->setTimeoutFrames(PlayerScript::kDefaultTimeoutFrames);
    script->tap(ui::WindowName::CommonWinLoseUI, "btnOK")
        .waitForWindow(kCampaign)
        .step("the role on the boss's stage", roleOn(walk, "a0103"))
        .waitUntil("no pop-up over the campaign screen",
                   [](app::ClientApp& client) {
                       return !PlayerScript::isShown(client, kScreen) &&
                              !PlayerScript::isShown(client, battle::FightingEffUI::REG_UI_NAME);
                   })
        .screenshot(walk.shotPath("road-boss-campaign"))
        .tap(kCampaign, "backButton")
        .waitUntil("back in the town with its HUD", inTownWithHud)
        .waitFrames(test::PlayerWalk::kFps)
        .screenshot(walk.shotPath("road-boss-town"));
    ASSERT_TRUE(walk.play(*script, 40000)) << walk.why();

    const world::WorldState::Player* role = walk.state().roleOf(kUser, walk.serverId());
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
