#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/PlayerScript.h"
#include "battle/playback/BattleController.h"
#include "battle/playback/BattleManager.h"
#include "battle/playback/BattleMap.h"
#include "battle/roles/HeapNumberEffect.h"
#include "engine/skill/SkillController.h"
#include "game/GameContext.h"
#include "game/map/GameRole.h"
#include "net/GameClient.h"
#include "net/messages/shop/GM.h"
#include "scene/display/Sprite.h"
#include "tests/app/PlayerWalk.h"
#include "tests/support/TestSupport.h"
#include "ui/KvUIManager.h"

namespace kv {
namespace {

using app::PlayerState;
using battle::BattleManager;

bool battlePlaying()
{
    return BattleManager::currentBattleMap() && BattleManager::currentBattleMap()->battleController()->isPlaying();
}

void typeLogin(app::PlayerScript& script, const std::string& user, const std::string& password)
{
    script.waitFor(PlayerState::Login).dismissNotice().typeAccount(user, password);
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
    script->waitUntil("the opening battle", [](app::ClientApp&) { return battlePlaying(); })
        .waitForWindow("battleUI")
        .waitFrames(30)
        .screenshot(walk.shotPath("opening-battle"))
        .step("the opening battle under its HUD", test::frameMatchesGolden("app/battle/opening-battle.png"))
        .then([] {
            ASSERT_NE(BattleManager::getBattleRoleById("s1"), nullptr);
            EXPECT_EQ(BattleManager::currentBattleType(), 90);
            EXPECT_TRUE(BattleManager::isConfigBattle());
        });
    script->waitFor(PlayerState::CreateRole).then([] {
        EXPECT_FALSE(BattleManager::isInBattle()) << "the story's record went with its map";
        EXPECT_EQ(BattleManager::currentBattleMap(), nullptr);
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
    script->waitUntil("the battle's steps", [](app::ClientApp&) { return battlePlaying(); })
        .waitFrames(45)
        .screenshot(walk.shotPath(shot));
    script->setTimeoutFrames(6000);
    // The battle ends on its result screen; its OK takes the player back.
    script
        ->waitUntil("the result screen",
                    [](app::ClientApp&) {
                        auto result = ui::KvUIManager::getRegedUIInstance("battleWinLoseUI");
                        return result && result->thisUiIsShow();
                    })
        .tap("battleWinLoseUI", "commonOKButton");
    script->waitUntil("the battle's end", [](app::ClientApp&) { return !BattleManager::isInBattle(); });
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
    // The hero has run to the monster and struck it: the slash and the floating number show.
    script
        ->waitUntil("the hero's charge at its target",
                    [](app::ClientApp&) {
                        if (!battlePlaying())
                            return false;
                        for (const auto& [id, object] : BattleManager::currentBattleMap()->allObjectMap()) {
                            auto* role = dynamic_cast<game::GameRole*>(object.get());
                            if (role && game::isLeftSide(role->battleDir()) && role->rootPX() - role->seatX() > 200)
                                return BattleManager::rightTeamHP() < BattleManager::rightTeamMaxHP();
                        }
                        return false;
                    })
        .screenshot(walk.shotPath("skill-step-charge"));
    script
        ->waitUntil("an accumulated number over a monster",
                    [](app::ClientApp&) { return battlePlaying() && !battle::HeapNumberEffect::shown().empty(); })
        .screenshot(walk.shotPath("skill-step"))
        .then([] {
            const auto& shown = battle::HeapNumberEffect::shown();
            ASSERT_FALSE(shown.empty());
            const auto& [id, number] = *shown.begin();
            game::GameRole* target = BattleManager::getBattleRoleById(id);
            ASSERT_NE(target, nullptr);
            EXPECT_LT(target->hp(), target->maxHp()) << "the number was booked on the role";
            const scene::DisplayObject* up = number.get();
            while (up && up != BattleManager::currentBattleMap())
                up = up->parent();
            EXPECT_NE(up, nullptr) << "the number stands on the battle map";
            EXPECT_GT(std::stoi(number->numberText()->text()), 0);
            // The leader opened with the shield: its buff's badge stands in the buff row over its bar.
            bool badge = false;
            for (const auto& [roleId, object] : BattleManager::currentBattleMap()->allObjectMap()) {
                auto* role = dynamic_cast<game::GameRole*>(object.get());
                badge = badge || (role && !role->buffs().empty() && role->titleBuffCon() &&
                                  role->titleBuffCon()->numChildren() > 0);
            }
            EXPECT_TRUE(badge) << "a role shows its buff's icon";
        });
    EXPECT_TRUE(walk.play(*script)) << walk.why();
    // Mid-battle on Mesa: both teams in their models with their bars, the struck monster and its numbers, the
    // leader's shield badge.
    EXPECT_TRUE(test::shotMatchesGolden(walk.shotPath("skill-step"), "app/battle/skillStep.png"));
}

} // namespace
} // namespace kv
