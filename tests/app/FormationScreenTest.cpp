#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/PlayerScript.h"
#include "battle/formation/ContinualSkill.h"
#include "battle/formation/ContinualSkillManager.h"
#include "battle/formation/HeadBar.h"
#include "battle/formation/MartixUI.h"
#include "net/messages/hero/Martix.h"
#include "platform/gpu/GlesContext.h"
#include "scene/display/Image.h"
#include "tests/app/PlayerWalk.h"
#include "tests/support/TestSupport.h"
#include "ui/KvUIManager.h"

using namespace kv;
using app::PlayerScript;
using app::PlayerState;
using battle::ContinualSkill;
using Status = PlayerScript::Status;

namespace {

#define KV_FORMATION_NEEDS_GPU()                                                                                       \
    do {                                                                                                               \
        std::string kvReason;                                                                                          \
        KV_GPU_OR_SKIP(platform::GlesContext::createHeadless(16, 16, &kvReason) != nullptr, kvReason);                 \
    } while (false)

std::shared_ptr<ContinualSkill> screen()
{
    return std::dynamic_pointer_cast<ContinualSkill>(ui::KvUIManager::getRegedUIInstance(ContinualSkill::REG_UI_NAME));
}

// A check of the shown screen as a script step: fails the walk with the reason when it does not hold.
PlayerScript::Step expect(std::string what, std::function<bool(ContinualSkill&)> holds)
{
    return [what = std::move(what), holds = std::move(holds)](app::ClientApp&, std::string& reason) {
        const auto window = screen();
        if (window && holds(*window))
            return Status::Done;
        reason = what;
        return Status::Failed;
    };
}

bool onSite(ContinualSkill& window, const std::string& merId, std::int32_t site)
{
    battle::HeadBar* head = window.head(merId);
    return head && head->site() == site && window.board()->point(site)->numChildren() == 1 &&
           window.board()->point(site)->getChildAt(0) == head;
}

// The formation screen built from its layouts and the world's content, driven by taps. The town and its
// right menu that open it are not built yet: the walk opens it as the campaign map does, with a request held,
// after entering the world.
TEST(FormationScreen, ThePlayerRearrangesTheFormationAndTheSaveLetsTheBattleRequestGo)
{
    KV_FORMATION_NEEDS_GPU();
    test::PlayerWalk walk;
    walk.startClient();
    auto script = PlayerScript::logIn("formationist", "formation-password");
    script->waitSettled(PlayerState::World)
        .then([] {
            // The world has no campaign to answer a stage's pass request yet: a request it does answer, and
            // keeps, stands in for the held battle request.
            auto held = std::make_shared<net::messages::SetDefaultMatrixRequest>();
            held->matrixIndex = 2;
            screen()->setBettle(held);
            ui::KvUIManager::showUI(ContinualSkill::REG_UI_NAME, true);
        })
        .waitForWindow(std::string(ContinualSkill::REG_UI_NAME))
        .waitFrames(5)
        .screenshot(walk.shotPath("formation-open"))
        .step("the starting formation: three heroes on the three open sites, linked",
              expect("the default formation is not on the board",
                     [](ContinualSkill& window) {
                         return onSite(window, "m01", 0) && onSite(window, "m02", 1) && onSite(window, "m03", 2) &&
                                battle::ContinualSkillManager::openNum() == 2 && window.board()->lock(3)->visible() &&
                                window.board()->linkFrame(0) == "hmcc1" && window.board()->linkFrame(1) == "hmcc2";
                     }))
        // A fourth hero finds the board full: nothing moves.
        .tap(std::string(ContinualSkill::REG_UI_NAME), "head_m04")
        .waitFrames(8)
        .step("a full board", expect("a hero went onto a full board",
                                     [](ContinualSkill& window) {
                                         return window.head("m04") == nullptr && window.boardHeads().size() == 3;
                                     }))
        // Off with the hero on site 2, and the fourth hero flies onto the site it left.
        .tap(std::string(ContinualSkill::REG_UI_NAME), "head_m03")
        .waitFrames(8)
        .tap(std::string(ContinualSkill::REG_UI_NAME), "head_m04")
        .waitFrames(8)
        .step("the new formation", expect("the fourth hero is not on site 2",
                                          [](ContinualSkill& window) {
                                              return onSite(window, "m04", 2) && window.head("m03") == nullptr &&
                                                     !battle::ContinualSkillManager::isBarMove;
                                          }))
        .screenshot(walk.shotPath("formation-edited"))
        .tap(std::string(ContinualSkill::REG_UI_NAME), "btn_bettle")
        .waitUntil("the screen closes once the save is taken",
                   [](app::ClientApp& client) { return !PlayerScript::isShown(client, ContinualSkill::REG_UI_NAME); });
    ASSERT_TRUE(walk.play(*script)) << walk.why();

    // The world keeps the new formation, and the held request went out after the save's answer.
    const world::WorldState::Player* role = walk.state().roleOf("formationist", walk.serverId());
    ASSERT_NE(role, nullptr);
    const auto saved = role->features.find("formation");
    ASSERT_NE(saved, role->features.end());
    EXPECT_NE(saved->second.find(R"("1":{"0":1,"1":2,"2":4})"), std::string::npos) << saved->second;
    // The held request went out once the save was taken, and the world answered it.
    EXPECT_EQ(screen()->heldRequest(), nullptr);
    EXPECT_NE(saved->second.find(R"("default":2)"), std::string::npos) << saved->second;
    EXPECT_EQ(battle::ContinualSkillManager::defutMatrixIndex, 2);
    const auto stored = battle::ContinualSkillManager::getOneMatrix(1, false);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->at(2), "m04");
}

} // namespace
