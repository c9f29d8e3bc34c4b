// The campaign screen walked as a player: a new account taps the camp, finds its role on the world's stage,
// taps GO, fights, comes back with the role one piece on and the world's gold and experience in the header,
// passes a second stage (the boss's challenge) and goes back to town. Another player passes the last stage of
// the first level map, sees its awards in the pass window and leads on into the next level map, where the chest
// marker still offers the first level map's chest, and collects it. A third reaches the second level map's
// fifth stage, where the story on the map plays: a slime comes out onto the path, walks up, speaks and goes, and
// only then is the stage passed.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/ClientApp.h"
#include "app/PlayerScript.h"
#include "hud/town/MainMapFuncationTypeList.h"
#include "net/messages/records/player.h"
#include "scene_events/geom/Point.h"
#include "tests/app/PlayerWalk.h"
#include "tests/support/TestSupport.h"
#include "ui/WindowName.h"

namespace kv {
namespace {

using app::PlayerScript;
using app::PlayerState;
using Status = PlayerScript::Status;

const std::string kCampaign(ui::WindowName::actMapUI);
const std::string kFormation(ui::WindowName::ContinualSkill);
const std::string kTown(PlayerScript::kTown);
const std::string kCamp(hud::MainMapFuncationTypeList::GO);

// The header's gold as the campaign screen writes it: tens of thousands ("万") past 100000.
std::string goldText(std::int32_t gold)
{
    if (gold < 100001)
        return std::to_string(gold);
    return std::to_string(gold / 10000) + "万";
}

// The world's campaign of the account (its stage, its chests).
std::string campaignOf(test::PlayerWalk& walk, const std::string& user) { return walk.featureOf(user, "campaign"); }

// The town with its head panel, its camp building in view and no campaign screen over it.
bool inTown(app::ClientApp& client)
{
    return PlayerScript::isShown(client, ui::WindowName::headUI) && !PlayerScript::isShown(client, kCampaign) &&
           PlayerScript::positionOf(client, kTown, kCamp).has_value();
}

// GO is taken once the role stands on its stage and no reveal runs: the player taps until the battle begins.
void tapGo(PlayerScript& script)
{
    script.tapUntil(kCampaign, "goButton", "the battle begun",
                    [](app::ClientApp& client) { return !PlayerScript::isShown(client, kCampaign); });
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
                std::string_view result, const std::string& ok, bool stillLevelOne)
{
    tapGo(script);
    script.setTimeoutFrames(6000);
    script.waitForWindow(result).waitFrames(30).screenshot(walk.shotPath(name + "-result"));
    script.setTimeoutFrames(PlayerScript::kDefaultTimeoutFrames);
    script.tap(result, ok).waitForWindow(kCampaign);
    if (stillLevelOne)
        closeFormation(script);
    // The role walks on to the next stage; the world has the player there.
    script
        .waitUntil("the world's next stage",
                   [&walk, stage](app::ClientApp&) {
                       return campaignOf(walk, "walker").find("\"at\":\"" + stage + "\"") != std::string::npos;
                   })
        .waitFrames(test::PlayerWalk::kFps * 4)
        .screenshot(walk.shotPath(name + "-back"))
        .step("the role on the next stage", test::frameMatchesGolden("app/" + name + "-back.png"));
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
    script
        ->waitUntil("the campaign's GO",
                    [](app::ClientApp& c) { return PlayerScript::positionOf(c, kCampaign, "goButton").has_value(); })
        .waitFrames(test::PlayerWalk::kFps * 6)
        .screenshot(walk.shotPath("campaign-open"))
        .step("the campaign screen after the reveal", test::frameMatchesGolden("app/campaign-open.png"));
    goAndFight(*script, walk, "campaign-first", "a0102", ui::WindowName::battleWinLoseUI, "commonOKButton", true);
    script->step("the header shows the world's gold and experience", [&walk](app::ClientApp&, std::string& reason) {
        const world::WorldState::Player* role = walk.state().roleOf("walker", walk.serverId());
        if (role && walk.showsText(goldText(role->info.gold)) && walk.showsText(std::to_string(role->info.level)))
            return Status::Done;
        reason = "the header does not show the world's gold and level";
        return Status::Failed;
    });
    goAndFight(*script, walk, "campaign-second", "a0103", ui::WindowName::CommonWinLoseUI, "btnOK", false);
    script->tap(kCampaign, "backButton").waitUntil("back in town", inTown).waitFrames(test::PlayerWalk::kFps);
    ASSERT_TRUE(walk.play(*script, 60000)) << walk.why();

    const world::WorldState::Player* role = walk.state().roleOf("walker", walk.serverId());
    ASSERT_NE(role, nullptr);
    EXPECT_NE(campaignOf(walk, "walker").find(R"("at":"a0103")"), std::string::npos) << campaignOf(walk, "walker");
    EXPECT_GT(role->info.exp, 0);
}

using test::openCampaign;
using test::standOnStage;

TEST(CampaignWalk, APlayerPassesTheFirstLevelMapLeadsOnAndCollectsItsChest)
{
    KV_WALK_NEEDS_GPU();
    const std::string kPass(ui::WindowName::actLevelMapPassUI);
    const std::string kChest(ui::WindowName::chestMapUI);
    test::PlayerWalk walk;
    // Standing on the first level map's fifth stage: the sixth is its last.
    const std::string id = standOnStage(walk, "chest", "Chest", 4, "a0105");
    walk.startClient();
    auto script = walk.script();
    openCampaign(*script, "chest")
        .waitFrames(test::PlayerWalk::kFps * 6)
        .screenshot(walk.shotPath("level-map-last-stage"))
        .step("the advance bars and the prompts beside the last stage",
              test::frameMatchesGolden("app/campaign-advance-bars.png"));
    tapGo(*script);
    script->setTimeoutFrames(6000);
    script->waitForWindow(ui::WindowName::battleWinLoseUI)
        .waitFrames(30)
        .screenshot(walk.shotPath("level-map-last-result"));
    script->setTimeoutFrames(PlayerScript::kDefaultTimeoutFrames);
    // The pass's story is the guide's word on the campaign map (the language pack's "Plot"/"passLine1" and
    // "passLine2"), read through by the player, not the town's welcome.
    const std::string kDialogue(ui::WindowName::battlePlotDialogUI);
    PlayerScript* reader = script.get();
    script->then([reader] { reader->setTapsThroughStory(false); })
        .tap(ui::WindowName::battleWinLoseUI, "commonOKButton")
        .waitForText(kDialogue, "这片原野已经走完了，干得漂亮！", "txtDialogContent")
        .screenshot(walk.shotPath("level-map-pass-story"))
        .step("the story on the campaign screen",
              [](app::ClientApp& client, std::string& why) {
                  if (PlayerScript::isShown(client, kCampaign))
                      return Status::Done;
                  why = "no campaign screen behind the story";
                  return Status::Failed;
              })
        .tap(kDialogue, "plotBgImage")
        .waitForText(kDialogue, "前面的路更远，领了奖励就继续前进吧。", "txtDialogContent")
        .tap(kDialogue, "plotBgImage")
        .then([reader] { reader->setTapsThroughStory(true); })
        .waitForWindow(kPass);
    script
        ->waitUntil("the level map's award in the window",
                    [kPass](app::ClientApp& c) { return PlayerScript::positionOf(c, kPass, "goodsPoint").has_value(); })
        .waitFrames(test::PlayerWalk::kFps * 2)
        .screenshot(walk.shotPath("level-map-passed"))
        .step("the pass window and its award", test::frameMatchesGolden("app/campaign-level-map-passed.png"));
    // Leading on: the next level map's first stage is fought.
    script->tap(kPass, "buttonNextLevelMap");
    script->setTimeoutFrames(6000);
    script->waitForWindow(ui::WindowName::battleWinLoseUI)
        .waitFrames(30)
        .screenshot(walk.shotPath("next-level-map-result"));
    script->setTimeoutFrames(PlayerScript::kDefaultTimeoutFrames);
    script->tap(ui::WindowName::battleWinLoseUI, "commonOKButton")
        .waitForWindow(kCampaign)
        .waitUntil(
            "the world's first stage of the next level map",
            [&walk](app::ClientApp&) { return campaignOf(walk, "chest").find(R"("at":"a0201")") != std::string::npos; })
        .waitFrames(test::PlayerWalk::kFps * 4)
        .screenshot(walk.shotPath("next-level-map"))
        .step("the role on the next level map's first stage",
              test::frameMatchesGolden("app/campaign-next-level-map.png"));
    // The first level map's chest still waits: its marker stays on the screen.
    script
        ->waitUntil("the chest marker of the level map left behind",
                    [](app::ClientApp& c) { return PlayerScript::positionOf(c, kCampaign, "chestButton").has_value(); })
        .screenshot(walk.shotPath("chest-marker"));
    const std::int64_t potionsBefore = walk.itemsOf(id, "potionRed");
    script->tap(kCampaign, "chestButton").waitForWindow(kChest).waitFrames(test::PlayerWalk::kFps);
    script->screenshot(walk.shotPath("chest"))
        .step("the chest window", test::frameMatchesGolden("app/campaign-chest.png"));
    script->tap(kChest, "cmdDraw").waitForWindow(ui::WindowName::ChestItemTipUI).waitFrames(test::PlayerWalk::kFps);
    script->screenshot(walk.shotPath("chest-item")).tap(ui::WindowName::ChestItemTipUI, "txtItemName");
    script->waitUntil("the chest's potion in the world and its gold in the header",
                      [&walk, id, potionsBefore](app::ClientApp& c) {
                          const world::WorldState::Player* role = walk.state().roleOf("chest", walk.serverId());
                          return role && !PlayerScript::isShown(c, ui::WindowName::ChestItemTipUI) &&
                                 walk.itemsOf(id, "potionRed") == potionsBefore + 1 &&
                                 PlayerScript::textOf(c, kCampaign, "txtGold") == goldText(role->info.gold);
                      });
    // A fetched chest leaves no marker.
    script->waitUntil("the chest marker gone",
                      [](app::ClientApp& c) { return !PlayerScript::positionOf(c, kCampaign, "chestButton"); });
    script->waitFrames(test::PlayerWalk::kFps).screenshot(walk.shotPath("chest-collected"));
    script->tap(kCampaign, "backButton").waitUntil("back in town", inTown);
    script->tap(ui::WindowName::commonTopSprite, "clickImg").waitFrames(test::PlayerWalk::kFps);
    script->tap(ui::WindowName::commonTopSprite, "btn_bag")
        .waitForWindow(ui::WindowName::bagUI)
        .waitFrames(test::PlayerWalk::kFps);
    // The potions' cell shows the world's count, the chest's one among them.
    script->screenshot(walk.shotPath("chest-bag"))
        .waitUntil("the chest's potion in the bag", [&walk, id](app::ClientApp& c) {
            const std::optional<std::int64_t> cell = walk.state().store().integer(
                "SELECT cell FROM bag_items WHERE player_id = ? AND item_code = 'potionRed'", {id});
            return cell && PlayerScript::textOf(c, ui::WindowName::bagUI, "bagSlot" + std::to_string(*cell)) ==
                               std::to_string(walk.itemsOf(id, "potionRed"));
        });
    ASSERT_TRUE(walk.play(*script, 60000)) << walk.why();

    EXPECT_EQ(walk.itemsOf(id, "potionRed"), potionsBefore + 1);
    walk.restartWorld();
    const std::optional<world::WorldState::Player> kept = walk.state().peek(id);
    ASSERT_TRUE(kept.has_value());
    const auto saved = kept->features.find("campaign");
    ASSERT_NE(saved, kept->features.end());
    EXPECT_NE(saved->second.find(R"("fetched":["lm0101"])"), std::string::npos) << saved->second;
}

// The story's slime where it stands on the campaign screen, when it is there.
std::optional<scene::Point> storySlime(app::ClientApp& client)
{
    return PlayerScript::positionOf(client, kCampaign, "storySlime");
}

TEST(CampaignWalk, TheStoryOnTheMapPlaysWhenThePlayerReachesItsStage)
{
    KV_WALK_NEEDS_GPU();
    const std::string kDialogue(ui::WindowName::battlePlotDialogUI);
    // The language pack's "Plot"/"mapSlimeLine".
    const std::string kSlimeLine = "咕噜！这条路归我们了，想过去就先打败我！";
    test::PlayerWalk walk;
    // On the second level map's fourth stage: the story waits on the fifth.
    standOnStage(walk, "teller", "Teller", 9, "a0204");
    walk.startClient();
    auto script = walk.script();
    script->setTapsThroughStory(false);
    openCampaign(*script, "teller")
        .waitFrames(test::PlayerWalk::kFps * 4)
        .screenshot(walk.shotPath("story-stage-before"));
    std::optional<scene::Point> cameOut;
    script->tapUntil(kCampaign, "goButton", "the story's slime on the path", [&cameOut](app::ClientApp& client) {
        cameOut = storySlime(client);
        return cameOut.has_value();
    });
    script->screenshot(walk.shotPath("story-slime-out"));
    script->step("the stage waits for the story", [&walk](app::ClientApp&, std::string& reason) {
        if (campaignOf(walk, "teller").find(R"("at":"a0204")") != std::string::npos)
            return Status::Done;
        reason = "the world passed the stage before its story: " + campaignOf(walk, "teller");
        return Status::Failed;
    });
    script->waitForText(kDialogue, kSlimeLine, "txtDialogContent")
        .waitFrames(5)
        .screenshot(walk.shotPath("story-slime-speaks"))
        .step("the slime walked up the path", [&cameOut](app::ClientApp& client, std::string& reason) {
            const std::optional<scene::Point> now = storySlime(client);
            if (now && cameOut && now->x < cameOut->x)
                return Status::Done;
            reason = "the slime is not where its walk ends";
            return Status::Failed;
        });
    script->tap(kDialogue, "plotBgImage")
        .waitUntil("the slime gone", [](app::ClientApp& client) { return !storySlime(client).has_value(); })
        .waitUntil("the world passes the stage",
                   [&walk](app::ClientApp&) {
                       return campaignOf(walk, "teller").find(R"("at":"a0205")") != std::string::npos;
                   })
        .waitFrames(test::PlayerWalk::kFps * 2)
        .screenshot(walk.shotPath("story-stage-after"));
    ASSERT_TRUE(walk.play(*script, 20000)) << walk.why();
}

// A player who never fought in the arena passes the arena stage: its challenges are all still there, so the
// stage adds none and offers the arena instead, saying they are full, not used up.
TEST(CampaignWalk, TheArenaStageOffersTheArenaToAPlayerWhoNeverFought)
{
    KV_WALK_NEEDS_GPU();
    const std::string kBox(ui::WindowName::confirmBoxUI);
    test::PlayerWalk walk;
    // Standing on the stage before the third level map's arena stage.
    standOnStage(walk, "arena", "Arena", 15, "a0304");
    walk.startClient();
    auto script = walk.script();
    openCampaign(*script, "arena").waitFrames(test::PlayerWalk::kFps * 4);
    // An arena stage is passed without a battle.
    script->tapUntil(kCampaign, "goButton", "the stage's offer",
                     [kBox](app::ClientApp& c) { return PlayerScript::isShown(c, kBox); });
    script->waitUntil("the world has the player on the arena stage", [&walk](app::ClientApp&) {
        return campaignOf(walk, "arena").find(R"("at":"a0305")") != std::string::npos;
    });
    script->waitFrames(test::PlayerWalk::kFps).screenshot(walk.shotPath("arena-stage-offer"));
    script->step("the challenges told full", [](app::ClientApp& c, std::string& reason) {
        const std::string shown = PlayerScript::textOf(c, ui::WindowName::confirmBoxUI, "txtContent").value_or("");
        if (shown.find("已满") != std::string::npos && shown.find("用完") == std::string::npos)
            return Status::Done;
        reason = "the box reads \"" + shown + "\"";
        return Status::Failed;
    });
    ASSERT_TRUE(walk.play(*script, 20000)) << walk.why();
}

// A combat power of four wide figures (4840: level 22 and the four first heroes, one of them 40 points into its
// level) is drawn whole on the campaign screen, shrunk to its field rather than losing its last figure.
TEST(CampaignWalk, TheCampaignScreenShowsAFourFigureCombatPowerWhole)
{
    KV_WALK_NEEDS_GPU();
    test::PlayerWalk walk;
    const std::string id =
        walk.addPlayer("power", "Power", [](net::messages::LocalPlayerInfo& info) { info.level = 22; });
    walk.state().setFeatureState(id, "heroes", R"([{"id":"m01","exp":40},{"id":"m02"},{"id":"m03"},{"id":"m04"}])");
    walk.startClient();
    auto script = walk.script();
    script->waitFor(PlayerState::Login).dismissNotice().typeAccount("power", "power-password");
    script->waitSettled(PlayerState::World);
    script->waitForWindow(ui::WindowName::LoginBonusUI).waitFrames(4).tap(ui::WindowName::LoginBonusUI, "backButton");
    script->waitUntil("the bonus closed", [](app::ClientApp& client) {
        return !PlayerScript::isShown(client, ui::WindowName::LoginBonusUI);
    });
    script->waitForWindow(ui::WindowName::headUI);
    script->tap(kTown, kCamp).waitForWindow(kCampaign);
    script->waitUntil("the campaign's combat power",
                      [](app::ClientApp& c) { return PlayerScript::textOf(c, kCampaign, "txtfightingNum") == "4840"; });
    script->waitFrames(test::PlayerWalk::kFps * 4).screenshot(walk.shotPath("campaign-power"));
    script->step("the four figures drawn", test::frameMatchesGolden("app/campaign-power.png"));
    ASSERT_TRUE(walk.play(*script, 20000)) << walk.why();
}

} // namespace
} // namespace kv
