#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/PlayerScript.h"
#include "hud/town/MainMapFuncationTypeList.h"
#include "tests/app/PlayerWalk.h"
#include "tests/support/TestSupport.h"

namespace kv {
namespace {

using app::PlayerScript;
using app::PlayerState;
using Status = PlayerScript::Status;

const std::string kCurtain(ui::WindowName::battleLoadingUI);
const std::string kHud(ui::WindowName::battleUI);

bool battlePlaying(app::ClientApp& client)
{
    return PlayerScript::isShown(client, kHud) && !PlayerScript::isShown(client, kCurtain);
}

void typeLogin(app::PlayerScript& script, const std::string& user, const std::string& password)
{
    script.waitFor(PlayerState::Login).dismissNotice().typeAccount(user, password);
}

// The numbers on the battle field: the positive numbers on the screen that are not the HUD's.
std::vector<std::int64_t> fieldNumbers(test::PlayerWalk& walk, app::ClientApp& client)
{
    std::vector<std::string> hud;
    std::istringstream in(PlayerScript::textOf(client, kHud).value_or(""));
    for (std::string line; std::getline(in, line);)
        hud.push_back(line);
    std::vector<std::int64_t> numbers;
    for (const std::string& text : walk.visibleTexts()) {
        if (const auto at = std::find(hud.begin(), hud.end(), text); at != hud.end()) {
            hud.erase(at);
            continue;
        }
        if (!text.empty() && text.size() < 10 && text.find_first_not_of("0123456789") == std::string::npos &&
            std::stoll(text) > 0)
            numbers.push_back(std::stoll(text));
    }
    return numbers;
}

// A new account plays the story battle first: the battle map with the player and two slimes, then character
// creation once it has ended.
TEST(BattleWalk, ANewAccountPlaysTheOpeningBattleBeforeCharacterCreation)
{
    KV_WALK_NEEDS_GPU();
    test::PlayerWalk walk;
    walk.startClient();
    auto script = walk.script();
    typeLogin(*script, "opener", "opener-password");
    script->waitUntil("the opening battle", battlePlaying)
        .waitForWindow(std::string(kHud))
        .waitFrames(30)
        .screenshot(walk.shotPath("opening-battle"))
        .step("the story's battle under its HUD: the player and two slimes",
              test::frameMatchesGolden("app/battle/opening-battle.png"));
    script->waitFor(PlayerState::CreateRole)
        .step("the story's battle gone", [](app::ClientApp& client, std::string& why) {
            if (!PlayerScript::isShown(client, kHud) && !PlayerScript::isShown(client, kCurtain))
                return Status::Done;
            why = "the story's battle stayed over character creation";
            return Status::Failed;
        });
    ASSERT_TRUE(walk.play(*script)) << walk.why();
}

// The fight the town's guide would send (the GM command "fight"): the world resolves the battle and the client
// plays it to its end on the fixed-step clock, the greeting of the main scene out of the way meanwhile.
std::string fightOnce(const std::string& shot)
{
    test::PlayerWalk walk;
    walk.addAccount("fighter", "fighter-password", "Fighter");
    walk.startClient();
    auto script = walk.script();
    typeLogin(*script, "fighter", "fighter-password");
    script->waitFor(PlayerState::World);
    test::PlayerWalk::gmLine(*script, "fight");
    script->waitUntil("the battle's steps", battlePlaying).waitFrames(45).screenshot(walk.shotPath(shot));
    script->setTimeoutFrames(6000);
    // The battle ends on its result screen; its OK takes the player back.
    script->waitForWindow(ui::WindowName::battleWinLoseUI).tap(ui::WindowName::battleWinLoseUI, "commonOKButton");
    // Off the battle: the campaign screen the stage belongs to, or the town.
    script->waitUntil("the battle's end", [](app::ClientApp& client) {
        return !PlayerScript::isShown(client, kHud) && !PlayerScript::isShown(client, kCurtain) &&
               (PlayerScript::isShown(client, ui::WindowName::actMapUI) ||
                PlayerScript::positionOf(client, PlayerScript::kTown, hud::MainMapFuncationTypeList::GO));
    });
    script->waitFrames(15).screenshot(walk.shotPath(shot + "-after"));
    EXPECT_TRUE(walk.play(*script)) << walk.why();
    std::ifstream in(walk.shotPath(shot), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(BattleWalk, AFightFromTheWorldPlaysToItsEndAndTwoRunsShowTheSameFrameMidBattle)
{
    KV_WALK_NEEDS_GPU();
    const std::string first = fightOnce("fight-1");
    const std::string second = fightOnce("fight-2");
    ASSERT_FALSE(first.empty());
    EXPECT_TRUE(first == second) << "two runs of the same fight differ mid-battle";
}

// A skill step of a real fight plays its timeline: the hero charges, the slash shows on the monster, the floating
// numbers and the large accumulated number rise over it and its bar drops.
TEST(BattleWalk, ASkillStepVisiblyPlaysItsEffectAndNumbers)
{
    KV_WALK_NEEDS_GPU();
    test::PlayerWalk walk;
    walk.addAccount("striker", "striker-password", "Striker");
    walk.startClient();
    auto script = walk.script();
    typeLogin(*script, "striker", "striker-password");
    script->waitFor(PlayerState::World);
    test::PlayerWalk::gmLine(*script, "fight");
    // The hero has run to the monster and struck it: the slash and the first number show.
    script
        ->waitUntil(
            "the hero's strike at its target",
            [&walk](app::ClientApp& client) { return battlePlaying(client) && !fieldNumbers(walk, client).empty(); })
        .screenshot(walk.shotPath("skill-step-charge"));
    script
        ->waitUntil(
            "an accumulated number over a monster",
            [&walk](app::ClientApp& client) { return battlePlaying(client) && fieldNumbers(walk, client).size() >= 2; })
        .screenshot(walk.shotPath("skill-step"));
    EXPECT_TRUE(walk.play(*script)) << walk.why();
    // Mid-battle on Mesa: both teams in their models with their bars, the struck monster and its numbers, the
    // leader's shield badge.
    EXPECT_TRUE(test::shotMatchesGolden(walk.shotPath("skill-step"), "app/battle/skillStep.png"));
}

} // namespace
} // namespace kv
