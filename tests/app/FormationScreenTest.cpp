#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/PlayerScript.h"
#include "battle/formation/ContinualSkill.h"
#include "battle/formation/ContinualSkillManager.h"
#include "battle/formation/DetilSkillPageUI.h"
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
using battle::Formation;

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

// The guards of the screen on the world's own answers: a locked site says when it opens, a formation without a
// leader is not sent, and a save the world refuses keeps the screen open with its request and the stored
// formation as it was.
TEST(FormationScreen, LocksAnEmptyLeaderAndARefusedSaveKeepThePlayerOnTheScreen)
{
    KV_FORMATION_NEEDS_GPU();
    test::PlayerWalk walk;
    walk.startClient();
    const std::string name(ContinualSkill::REG_UI_NAME);
    auto script = PlayerScript::logIn("guarded", "guarded-password");
    script->waitSettled(PlayerState::World)
        .then([] {
            auto held = std::make_shared<net::messages::SetDefaultMatrixRequest>();
            held->matrixIndex = 2;
            screen()->setBettle(held);
            ui::KvUIManager::showUI(ContinualSkill::REG_UI_NAME, true);
        })
        .waitForWindow(name)
        .tap(name, "bg_lock3")
        .waitUntil("the lock's level", [&walk](app::ClientApp&) { return walk.showsText("3级开启"); })
        .tap(name, "head_m01")
        .waitFrames(8)
        .tap(name, "btn_bettle")
        .waitUntil("the leader's toast", [&walk](app::ClientApp&) { return walk.showsText("队长位置不能为空"); })
        .step("nothing was sent", expect("the screen closed or forgot its request",
                                         [](ContinualSkill& window) {
                                             return window.thisUiIsShow() && window.heldRequest() &&
                                                    !window.isWaitingForSave();
                                         }))
        .waitUntil("the toast has gone", [&walk](app::ClientApp&) { return !walk.showsText("队长位置不能为空"); })
        .tap(name, "head_m01")
        .waitFrames(8)
        .tap(name, "head_m03")
        .waitFrames(8)
        .tap(name, "head_m04")
        .waitFrames(8)
        .then([&walk] {
            // The world no longer counts the fourth hero as the player's.
            const auto* role = walk.state().roleOf("guarded", walk.serverId());
            walk.state().setFeatureState(
                role->info.playerId, "heroes",
                R"([{"id":"m01","level":1,"equipRank":1},{"id":"m02","level":1,"equipRank":1},)"
                R"({"id":"m03","level":1,"equipRank":1}])");
        })
        .tap(name, "btn_bettle")
        .waitUntil("the refusal's toast", [&walk](app::ClientApp&) { return walk.showsText("阵容保存失败，请重试"); })
        .screenshot(walk.shotPath("formation-refused"))
        .step("the screen stays with its request",
              expect("the refused save closed the screen", [](ContinualSkill& window) {
                  const Formation* stored = battle::ContinualSkillManager::getOneMatrix(1, false);
                  return window.thisUiIsShow() && window.heldRequest() && !window.isWaitingForSave() && stored &&
                         stored->at(2) == "m03" && onSite(window, "m04", 2);
              }));
    ASSERT_TRUE(walk.play(*script)) << walk.why();
    const auto* role = walk.state().roleOf("guarded", walk.serverId());
    const std::string& saved = role->features.at("formation");
    EXPECT_NE(saved.find(R"("1":{"0":1,"1":2,"2":3})"), std::string::npos) << saved;
    EXPECT_NE(saved.find(R"("default":1)"), std::string::npos) << "the held request stayed held";
}

// An unchanged formation saves nothing: the held request goes out at once and the screen closes.
TEST(FormationScreen, AnUnchangedFormationSendsOnlyTheHeldRequest)
{
    KV_FORMATION_NEEDS_GPU();
    test::PlayerWalk walk;
    walk.startClient();
    const std::string name(ContinualSkill::REG_UI_NAME);
    auto script = PlayerScript::logIn("steady", "steady-password");
    script->waitSettled(PlayerState::World)
        .then([] {
            auto held = std::make_shared<net::messages::SetDefaultMatrixRequest>();
            held->matrixIndex = 3;
            screen()->setBettle(held);
            ui::KvUIManager::showUI(ContinualSkill::REG_UI_NAME, true);
        })
        .waitForWindow(name)
        .tap(name, "btn_bettle")
        .step("closed at once",
              [](app::ClientApp& client, std::string& reason) {
                  if (!PlayerScript::isShown(client, ContinualSkill::REG_UI_NAME) && !screen()->isWaitingForSave())
                      return Status::Done;
                  reason = "the screen waits for a save it should not have sent";
                  return Status::Failed;
              })
        .waitUntil("the held request's answer",
                   [](app::ClientApp&) { return battle::ContinualSkillManager::defutMatrixIndex == 3; });
    ASSERT_TRUE(walk.play(*script)) << walk.why();
    const std::string& saved = walk.state().roleOf("steady", walk.serverId())->features.at("formation");
    EXPECT_NE(saved.find(R"("default":3,"maxJunctionCnt":0,"kinds":{"1":{"0":1,"1":2,"2":3}})"), std::string::npos)
        << saved;
}

// A tab switch saves the formation left and opens the next kind; the link page slides up over the board and
// down again; the back button leaves without a save when nothing changed.
TEST(FormationScreen, ATabSwitchSavesTheFormationLeftAndThePageSlides)
{
    KV_FORMATION_NEEDS_GPU();
    test::PlayerWalk walk;
    walk.startClient();
    const std::string name(ContinualSkill::REG_UI_NAME);
    auto script = PlayerScript::logIn("tabber", "tabber-password");
    script->waitSettled(PlayerState::World)
        .then([] { ui::KvUIManager::showUI(ContinualSkill::REG_UI_NAME, true); })
        .waitForWindow(name)
        .tap(name, "imgShowDetil")
        .waitUntil("the page stands open",
                   [](app::ClientApp&) { return screen()->isShowSkill() && !screen()->sliding(); })
        .screenshot(walk.shotPath("formation-links"))
        .step("five ticks up", expect("the page is not where five ticks put it",
                                      [](ContinualSkill& window) {
                                          return window.detailPage()->y() == 596 - ContinualSkill::DETAIL_HEIGHT &&
                                                 window.detailPage()->getNumOfSkill() == 4;
                                      }))
        .tap(name, "imgShowDetil")
        .waitUntil("the page is down", [](app::ClientApp&) { return !screen()->isShowSkill() && !screen()->sliding(); })
        .tap(name, "head_m03")
        .waitFrames(8)
        .tap(name, "tab1")
        .waitUntil("the save of the formation left",
                   [](app::ClientApp&) {
                       return !screen()->isWaitingForSave() && battle::ContinualSkillManager::openUIEemStr == 2;
                   })
        .step("the arena's empty formation", expect("the screen closed or shows another kind",
                                                    [](ContinualSkill& window) {
                                                        const Formation* campaign =
                                                            battle::ContinualSkillManager::getOneMatrix(1, false);
                                                        return window.thisUiIsShow() && window.boardHeads().empty() &&
                                                               campaign && campaign->size() == 2;
                                                    }))
        .tap(name, "goBlack")
        .waitUntil("the screen closes",
                   [](app::ClientApp& client) { return !PlayerScript::isShown(client, ContinualSkill::REG_UI_NAME); });
    ASSERT_TRUE(walk.play(*script)) << walk.why();
    const std::string& saved = walk.state().roleOf("tabber", walk.serverId())->features.at("formation");
    EXPECT_NE(saved.find(R"("1":{"0":1,"1":2})"), std::string::npos) << saved;
    EXPECT_EQ(saved.find(R"("2":)"), std::string::npos) << "the arena's formation was never changed: " << saved;
}

} // namespace
