// The arena as two players meet in it: Bob (a protocol-level client) is in the world with his saved team; Ann
// opens the arena from the left column, challenges Bob, fights, sees her new rank on the result screen and the
// arena again; Bob is told of the loss and his new rank; Ann replays the report and redeems a gift code from the
// left column. A restart of the world keeps the ladder.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/ClientApp.h"
#include "app/PlayerScript.h"
#include "base/CryptoUtil.h"
#include "battle/results/CommonWinLoseUI.h"
#include "net/messages/hero/battle.h"
#include "net/messages/login/login.h"
#include "net/messages/map/arena.h"
#include "net/messages/records/player.h"
#include "tests/app/PlayerWalk.h"
#include "tests/server/WorldTestClient.h"
#include "tests/support/TestSupport.h"

namespace kv {
namespace {

using app::PlayerScript;
using app::PlayerState;
using namespace net::messages;

const std::string kArena(ui::WindowName::ArenaUI);
const std::string kReports(ui::WindowName::ArenaReportNewUI);
const std::string kFormation(ui::WindowName::ContinualSkill);
// The fight and the replay of its report both end in this window, so the script waits for it
// twice.
const std::string kResult(battle::CommonWinLoseUI::REG_UI_NAME);

// Asks the world's store anew on each call, so the same helper serves before the fight, after it
// and after a restart. A player with no ladder row gives 0, which the test relies on to tell "not
// ranked" from a real rank.
std::int64_t rankOf(test::PlayerWalk& walk, const std::string& playerId)
{
    return walk.state().store().integer("SELECT rank FROM arena_ladder WHERE player_id = ?", {playerId}).value_or(0);
}

// The calls on the script only queue steps; nothing is tapped until play() runs them near the end.
// Values the steps need beforehand, such as Bob's rank, are therefore read first, while the
// lambdas read the world as it stands when their step runs.
TEST(ArenaWalk, AnnBeatsBobOnTheLadderReplaysItAndRedeemsAGiftCode)
{
    KV_WALK_NEEDS_GPU();
    test::PlayerWalk walk;
    // Past the novice guide; a leader strong enough to beat Bob's level-1 team.
    const std::string ann = walk.addPlayer("ann", "Ann", [](LocalPlayerInfo& info) { info.level = 10; });
    const std::string bob = walk.addPlayer("bob", "Bob");

    // Waits until Bob's client has had its one arena list. The client is kept through the whole
    // script because a later step reads the messages it received.
    auto bobClient = walk.otherPlayer<PlayerArenaMsgNotify, PlayerArenaRankNotify, PlayerArenaListNotify>(
        "bob", [&](world::test::WorldTestClient& c) { return c.count<PlayerArenaListNotify>() == 1; });
    // Stops here if the setup recorded any failure, since the later steps need Bob online.
    ASSERT_FALSE(HasFailure()) << "Bob is not in the world";
    // Taken by value before the fight moves the ladder. With Bob at 5, Ann taps "arenaRow5", ends
    // at 5, and Bob ends at 6.
    const std::int64_t bobRank = rankOf(walk, bob);
    ASSERT_GT(bobRank, 0);

    auto script = walk.startLoggingIn("ann");
    script->waitForWindow(ui::WindowName::headUI).waitForWindow(ui::WindowName::topleftUI);
    script->waitFrames(test::PlayerWalk::kFps).screenshot(walk.shotPath("arena-town"));
    script->tap(ui::WindowName::topleftUI, "rankbutton").waitForWindow(kArena).waitFrames(test::PlayerWalk::kFps);
    script->screenshot(walk.shotPath("arena"))
        .step("the arena with the top three on their pedestals", test::frameMatchesGolden("app/arena.png"));
    const std::string bobRow = "arenaRow" + std::to_string(bobRank);
    script->tap(kArena, bobRow).waitFrames(4).screenshot(walk.shotPath("arena-selected"));
    // The first tap on the row only selects it; this second tap on the same row opens the
    // formation.
    script->tap(kArena, bobRow).waitForWindow(kFormation).waitFrames(4).tap(kFormation, "btn_bettle");
    // A battle outlasts the default wait, so the limit is raised for it and put back once the
    // result is up.
    script->setTimeoutFrames(6000);
    script->waitForWindow(kResult).waitFrames(60).screenshot(walk.shotPath("arena-result"));
    script->waitUntil("the result tells the new rank",
                      [&walk, bobRank](app::ClientApp&) { return walk.showsText(std::to_string(bobRank)); });
    script->setTimeoutFrames(PlayerScript::kDefaultTimeoutFrames);
    script->tap(kResult, "btnOK").waitUntil("the arena again", [](app::ClientApp& client) {
        return PlayerScript::isShown(client, kArena);
    });
    // The report and the new rank are separate messages, so the step polls until both have come.
    // The null and empty checks come first because early polls may find neither.
    script->waitUntil("Bob told of the loss and his rank", [&](app::ClientApp&) {
        const auto told = bobClient->last<PlayerArenaMsgNotify>();
        const auto rank = bobClient->last<PlayerArenaRankNotify>();
        return told && !told->arenaMsgs.empty() && told->arenaMsgs.front()->msgType == 3 && rank &&
               rank->arenaRanking == bobRank + 1;
    });
    script->waitFrames(test::PlayerWalk::kFps).screenshot(walk.shotPath("arena-after"));
    script->tap(kArena, "btnReport").waitForWindow(kReports).waitFrames(test::PlayerWalk::kFps);
    script->screenshot(walk.shotPath("arena-reports"));
    script->tap(kReports, "checkRob");
    script->setTimeoutFrames(6000);
    script->waitForWindow(kResult).waitFrames(30).screenshot(walk.shotPath("arena-replay-result"));
    script->setTimeoutFrames(PlayerScript::kDefaultTimeoutFrames);
    script->tap(kResult, "btnOK").waitUntil("the arena after the replay", [](app::ClientApp& client) {
        return PlayerScript::isShown(client, kArena);
    });
    script->tap(kArena, "backButton").waitUntil("the arena closed", [](app::ClientApp& client) {
        return !PlayerScript::isShown(client, kArena);
    });
    // The day's arena task counts the challenge, in the world and on the task screen.
    script->waitUntil("the right menu on the top bar", [](app::ClientApp& client) {
        // The tap needs a place to land, so the step waits until the button has a position.
        return PlayerScript::positionOf(client, ui::WindowName::commonTopSprite, "clickImg").has_value();
    });
    script->tap(ui::WindowName::commonTopSprite, "clickImg").waitFrames(test::PlayerWalk::kFps);
    script->tap(ui::WindowName::commonTopSprite, "btn_task")
        .waitForWindow(ui::WindowName::taskUI)
        .waitFrames(test::PlayerWalk::kFps);
    const auto taskState = [&walk, ann] {
        const auto saved = walk.state().peek(ann);
        // When the player has no saved state, the placeholder iterator is never compared, because
        // the return tests the state first. A missing state or task entry gives an empty string,
        // so the waits simply go on polling.
        const auto task = saved ? saved->features.find("task") : decltype(saved->features.end()){};
        return saved && task != saved->features.end() ? task->second : std::string();
    };
    // By now the replay has also been watched; a count of 2 would not match, so the replay must
    // not count as a challenge.
    script->waitUntil("the challenge counted", [&taskState](app::ClientApp& client) {
        return taskState().find(R"("taskDayArena":1)") != std::string::npos &&
               PlayerScript::isShown(client, ui::WindowName::taskUI);
    });
    script->waitFrames(test::PlayerWalk::kFps / 2).screenshot(walk.shotPath("arena-task"));
    // Done, it is claimed with a tap and paid by the world.
    script->tap(ui::WindowName::taskUI, "task2003");
    // Matches only when 2003 is the sole entry in the list.
    script->waitUntil("the daily arena task paid", [&taskState](app::ClientApp&) {
        return taskState().find(R"("done":[2003])") != std::string::npos;
    });
    script->tap(ui::WindowName::taskUI, "closeBtn").waitUntil("the task window closed", [](app::ClientApp& client) {
        return !PlayerScript::isShown(client, ui::WindowName::taskUI);
    });
    script->tap(ui::WindowName::topleftUI, "shopbutton")
        .waitForWindow(ui::WindowName::cdKeyUI)
        .waitFrames(test::PlayerWalk::kFps / 2);
    // The button named cmdNo is the one that submits the typed code.
    script->tap(ui::WindowName::cdKeyUI, "txtKey").type("KVWELCOME").tap(ui::WindowName::cdKeyUI, "cmdNo");
    script->waitUntil("the reward text", [&walk](app::ClientApp&) { return walk.showsText("礼包码兑换成功"); });
    script->waitFrames(4).screenshot(walk.shotPath("arena-gift-code"));
    ASSERT_TRUE(walk.play(*script, 60000)) << walk.why();

    EXPECT_EQ(rankOf(walk, ann), bobRank);
    EXPECT_EQ(rankOf(walk, bob), bobRank + 1);
    // Bob's client goes before the world it is connected to is restarted. The ranks read
    // afterwards must then come from what the world kept.
    bobClient.reset();
    walk.restartWorld();
    EXPECT_EQ(rankOf(walk, ann), bobRank);
    EXPECT_EQ(rankOf(walk, bob), bobRank + 1);
}

} // namespace
} // namespace kv
