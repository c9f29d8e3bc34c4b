// The formation screen walked as a player: the campaign camp in the town opens the campaign screen, and a new
// player's formation screen over it; everything after is taps on the screens. What the walks check is what the player
// sees (windows shown, texts on the stage) and what the world keeps; the screen's inner state is the unit tests'
// (tests/battle).
#include <gtest/gtest.h>

#include <string>

#include "app/PlayerScript.h"
#include "battle/formation/ContinualSkill.h"
#include "hud/town/MainMapFuncationTypeList.h"
#include "tests/app/PlayerWalk.h"
#include "tests/support/TestSupport.h"
#include "world/ActMapUI.h"

namespace kv {
namespace {

using app::PlayerScript;
using app::PlayerState;

const std::string kScreen(battle::ContinualSkill::REG_UI_NAME);
const std::string kTown(PlayerScript::kTown);
const std::string kCamp(hud::MainMapFuncationTypeList::GO);

bool fought(test::PlayerWalk& walk, const std::string& user)
{
    return walk.featureOf(user, "battle").find(R"("battles":1)") != std::string::npos;
}

// In the world and at the camp: the town's guide points at it, and its tap opens the campaign screen with the
// formation screen over it.
void toTheCamp(PlayerScript& script)
{
    script.waitSettled(PlayerState::World).tap(kTown, kCamp).waitForWindow(kScreen).waitFrames(5);
}

// The formation saved and closed, GO on the campaign screen sends the stage once the role stands on its piece
// (before, it takes no tap): the player taps it until the battle reaches the world.
void go(PlayerScript& script, test::PlayerWalk& walk, const std::string& user)
{
    script.tapUntil(std::string(world::ActMapUI::REG_UI_NAME), "goButton", "the battle reached the world",
                    [&walk, user](app::ClientApp&) { return fought(walk, user); });
}

// A fourth hero finds the board full; the hero of site 2 goes off and the fourth takes the site it left; Battle
// saves the formation and the screen closes once the save is taken; GO then takes the new formation to battle.
TEST(FormationScreen, ThePlayerRearrangesTheFormationAndGoTakesItToBattle)
{
    KV_WALK_NEEDS_GPU();
    test::PlayerWalk walk;
    walk.startClient();
    auto script = PlayerScript::logIn("formationist", "formation-password");
    toTheCamp(*script);
    script->screenshot(walk.shotPath("formation-open"))
        .tap(kScreen, "head_m04")
        .waitFrames(8)
        .tap(kScreen, "head_m03")
        .waitFrames(8)
        .tap(kScreen, "head_m04")
        .waitFrames(8)
        .screenshot(walk.shotPath("formation-edited"))
        .tap(kScreen, "btn_bettle")
        .waitUntil("the screen closes once the save is taken",
                   [](app::ClientApp& client) { return !PlayerScript::isShown(client, kScreen); });
    go(*script, walk, "formationist");
    ASSERT_TRUE(walk.play(*script)) << walk.why();
    const std::string saved = walk.featureOf("formationist", "formation");
    EXPECT_NE(saved.find(R"("1":{"0":1,"1":2,"2":4})"), std::string::npos) << saved;
}

// The guards of the screen on the world's own answers: a locked site says when it opens, a formation without a
// leader is not sent, and a save the world refuses keeps the screen open with its battle held.
TEST(FormationScreen, LocksAnEmptyLeaderAndARefusedSaveKeepThePlayerOnTheScreen)
{
    KV_WALK_NEEDS_GPU();
    test::PlayerWalk walk;
    walk.startClient();
    auto script = PlayerScript::logIn("guarded", "guarded-password");
    toTheCamp(*script);
    script->tap(kScreen, "bg_lock3")
        .waitUntil("the lock's level", [&walk](app::ClientApp&) { return walk.showsText("3级开启"); })
        .tap(kScreen, "head_m01")
        .waitFrames(8)
        .tap(kScreen, "btn_bettle")
        .waitUntil("the leader's toast", [&walk](app::ClientApp&) { return walk.showsText("队长位置不能为空"); })
        .step("nothing was sent",
              [&walk](app::ClientApp& client, std::string& reason) {
                  if (PlayerScript::isShown(client, kScreen) && !fought(walk, "guarded"))
                      return PlayerScript::Status::Done;
                  reason = "the screen closed, or the battle went without its leader";
                  return PlayerScript::Status::Failed;
              })
        .waitUntil("the toast has gone", [&walk](app::ClientApp&) { return !walk.showsText("队长位置不能为空"); })
        .tap(kScreen, "head_m01")
        .waitFrames(8)
        .tap(kScreen, "head_m03")
        .waitFrames(8)
        .tap(kScreen, "head_m04")
        .waitFrames(8)
        .then([&walk] {
            // The world no longer counts the fourth hero as the player's.
            const auto* role = walk.state().roleOf("guarded", walk.serverId());
            walk.state().setFeatureState(
                role->info.playerId, "heroes",
                R"([{"id":"m01","level":1,"equipRank":1},{"id":"m02","level":1,"equipRank":1},)"
                R"({"id":"m03","level":1,"equipRank":1}])");
        })
        .tap(kScreen, "btn_bettle")
        .waitUntil("the refusal's toast", [&walk](app::ClientApp&) { return walk.showsText("阵容保存失败，请重试"); })
        .screenshot(walk.shotPath("formation-refused"))
        .waitFrames(test::PlayerWalk::kFps)
        .step("the screen stays, its battle held", [&walk](app::ClientApp& client, std::string& reason) {
            if (PlayerScript::isShown(client, kScreen) && !fought(walk, "guarded"))
                return PlayerScript::Status::Done;
            reason = "the refused save closed the screen or let the battle go";
            return PlayerScript::Status::Failed;
        });
    ASSERT_TRUE(walk.play(*script)) << walk.why();
    const std::string saved = walk.featureOf("guarded", "formation");
    EXPECT_NE(saved.find(R"("1":{"0":1,"1":2,"2":3})"), std::string::npos) << saved;
}

// An unchanged formation saves nothing: the screen closes at once and GO sends the stage.
TEST(FormationScreen, AnUnchangedFormationSavesNothingAndGoSendsTheStage)
{
    KV_WALK_NEEDS_GPU();
    test::PlayerWalk walk;
    walk.startClient();
    auto script = PlayerScript::logIn("steady", "steady-password");
    toTheCamp(*script);
    script->tap(kScreen, "btn_bettle").waitUntil("the screen closes", [](app::ClientApp& client) {
        return !PlayerScript::isShown(client, kScreen);
    });
    go(*script, walk, "steady");
    ASSERT_TRUE(walk.play(*script)) << walk.why();
    const std::string saved = walk.featureOf("steady", "formation");
    EXPECT_NE(saved.find(R"("default":1,"maxJunctionCnt":0,"kinds":{"1":{"0":1,"1":2,"2":3}})"), std::string::npos)
        << saved;
}

// The "?" button opens the picture of how links form, with its words on it; a tap on the picture closes it.
TEST(FormationScreen, TheHelpPictureSaysHowLinksForm)
{
    KV_WALK_NEEDS_GPU();
    test::PlayerWalk walk;
    walk.startClient();
    auto script = PlayerScript::logIn("curious", "curious-password");
    toTheCamp(*script);
    const std::string tip = "相邻英雄相对两边同色，就连成连携技能";
    script->tap(kScreen, "btn_ask").waitForText(kScreen, tip).screenshot(walk.shotPath("formation-help"));
    ASSERT_TRUE(walk.play(*script)) << walk.why();
}

// A tab switch saves the formation left and opens the next kind; the link page slides up over the board and
// down again; the back button leaves without a save when nothing changed, and without a battle.
TEST(FormationScreen, ATabSwitchSavesTheFormationLeftAndThePageSlides)
{
    KV_WALK_NEEDS_GPU();
    test::PlayerWalk walk;
    walk.startClient();
    auto script = PlayerScript::logIn("tabber", "tabber-password");
    toTheCamp(*script);
    script->tap(kScreen, "imgShowDetil")
        .waitFrames(test::PlayerWalk::kFps)
        .screenshot(walk.shotPath("formation-links"))
        .tap(kScreen, "imgShowDetil")
        .waitFrames(test::PlayerWalk::kFps)
        .tap(kScreen, "head_m03")
        .waitFrames(8)
        .tap(kScreen, "tab1")
        .waitUntil("the save of the formation left",
                   [&walk](app::ClientApp&) {
                       return walk.featureOf("tabber", "formation").find(R"("1":{"0":1,"1":2})") != std::string::npos;
                   })
        .waitFrames(8)
        .screenshot(walk.shotPath("formation-arena"))
        .tap(kScreen, "goBlack")
        .waitUntil("the screen closes", [](app::ClientApp& client) { return !PlayerScript::isShown(client, kScreen); })
        .waitFrames(test::PlayerWalk::kFps);
    ASSERT_TRUE(walk.play(*script)) << walk.why();
    const std::string saved = walk.featureOf("tabber", "formation");
    EXPECT_NE(saved.find(R"("1":{"0":1,"1":2})"), std::string::npos) << saved;
    EXPECT_EQ(saved.find(R"("2":)"), std::string::npos) << "the arena's formation was never changed: " << saved;
    EXPECT_FALSE(fought(walk, "tabber")) << "the back button let a battle go";
}

} // namespace
} // namespace kv
