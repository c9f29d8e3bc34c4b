// The older friend system between two players, from the function bar in the town. Bob (a protocol-level
// client) asks Ann by name and she accepts him from the friend screen's news; Bob duels her, the friend screen's
// news button counts the report and its replay plays the war; Bob presents stamina and Ann collects it from the
// bar's present button; a restart of the world keeps the report. Then Ann invites Bob from the friend screen's
// menu, Bob accepts and both get the battle, and the bar's partner button opens the match list for a match.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/ClientApp.h"
#include "app/PlayerScript.h"
#include "base/CryptoUtil.h"
#include "battle/results/CommonWinLoseUI.h"
#include "battle/screens/BatterMatchUI.h"
#include "battle/screens/BattleUI.h"
#include "net/messages/hero/battle.h"
#include "net/messages/records/player.h"
#include "net/messages/social/friend.h"
#include "net/messages/social/friendInviteBattle.h"
#include "server/features/MatchFeature.h"
#include "tests/app/PlayerWalk.h"
#include "tests/server/WorldTestClient.h"
#include "tests/support/TestSupport.h"

namespace kv {
namespace {

using app::PlayerScript;
using app::PlayerState;
using namespace net::messages;

const std::string kBar(ui::WindowName::functionBarUI);
const std::string kFriends(ui::WindowName::FriendUI);
const std::string kNews(ui::WindowName::ReceiveAddFriendUI);
const std::string kResult(battle::CommonWinLoseUI::REG_UI_NAME);
const std::string kMatch(battle::BatterMatchUI::REG_UI_NAME);
const std::string kHud(battle::BattleUI::REG_UI_NAME);

std::unique_ptr<world::test::WorldTestClient> enterBob(test::PlayerWalk& walk)
{
    auto bob = walk.otherPlayer<PlayerFriendCheckNotify, PlayerInviteBattleNotify, PlayerInviteBattleWarInfoNotify,
                                PlayBattleNotify, PlayerPresentFriendsNotify>("bob");
    walk.askFriend(*bob, "Ann");
    return bob;
}

std::int64_t count(test::PlayerWalk& walk, const std::string& sql, const std::string& id)
{
    return walk.state().store().integer(sql, {id}).value_or(0);
}

std::int64_t friendLinks(test::PlayerWalk& walk, const std::string& ann)
{
    return count(walk, "SELECT COUNT(*) FROM friends WHERE state = 1 AND player_id = ?", ann);
}

std::int64_t reports(test::PlayerWalk& walk, const std::string& ann)
{
    return count(walk, "SELECT COUNT(*) FROM friend_reports WHERE to_id = ?", ann);
}

// The text a shown window's child reads ("" when it reads nothing or is not on the screen).
std::string readOf(app::ClientApp& client, std::string_view window, std::string_view child)
{
    return PlayerScript::textOf(client, window, child).value_or("");
}

// Ann in the town with Bob for a friend, accepted from the friend screen's news.
void befriendFromTheBar(test::PlayerWalk& walk, PlayerScript& script, const std::string& ann)
{
    test::PlayerWalk::logIn(script, "ann");
    script.waitForWindow(kBar).waitFrames(test::PlayerWalk::kFps);
    script.tap(kBar, "frendButton").waitForWindow(kFriends).waitFrames(test::PlayerWalk::kFps);
    script.waitUntil("Bob's request counted",
                     [](app::ClientApp& client) { return readOf(client, kFriends, "txtMessageNumtext") == "1"; });
    script.screenshot(walk.shotPath("friend-screen"));
    script.tap(kFriends, "messageButton").waitForWindow(kNews).waitFrames(test::PlayerWalk::kFps / 2);
    script.screenshot(walk.shotPath("request-row"));
    script.tap(kNews, "okButton");
    script.waitUntil("Ann and Bob are friends", [&walk, ann](app::ClientApp&) { return friendLinks(walk, ann) == 1; });
    // A touch outside the news list closes it.
    script.waitFrames(test::PlayerWalk::kFps / 2).tap(kFriends, "myFriendButton");
    script.waitUntil("the news list closed",
                     [](app::ClientApp& client) { return !PlayerScript::isShown(client, kNews); });
    script.waitFrames(test::PlayerWalk::kFps);
    // The world's server number, not a blank one.
    script.waitUntil("Bob's card names his server",
                     [](app::ClientApp& client) { return PlayerScript::reads(client, kFriends, "1服", "Bob"); });
}

// Plays a battle the client was given to its result screen and back; the battle's HUD names both sides.
void playToTheEnd(PlayerScript& script, const std::string& what, const std::string& left, const std::string& right)
{
    script.setTimeoutFrames(6000);
    script.waitForWindow(kHud)
        .waitUntil(what + " between " + left + " and " + right,
                   [left, right](app::ClientApp& client) {
                       return readOf(client, kHud, "leftPlayerName") == left &&
                              readOf(client, kHud, "rightPlayerName") == right;
                   })
        .waitForWindow(kResult);
    script.setTimeoutFrames(PlayerScript::kDefaultTimeoutFrames);
    script.waitFrames(test::PlayerWalk::kFps).tap(kResult, "btnOK");
    script.waitUntil("the end of " + what, [](app::ClientApp& client) {
        return !PlayerScript::isShown(client, kHud) && !PlayerScript::isShown(client, kResult);
    });
    script.waitFrames(test::PlayerWalk::kFps);
}

class FriendNewsWalk : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Past the novice guide, whose mask would keep the town from the player's taps.
        ann = walk.addPlayer("ann", "Ann", [](LocalPlayerInfo& info) {
            info.level = 8;
            info.sp = 10;
        });
        walk.addPlayer("bob", "Bob");
    }

    test::PlayerWalk walk;
    std::string ann;
};

TEST_F(FriendNewsWalk, ADuelReportAndAPresentWaitForAnnOnTheBar)
{
    KV_WALK_NEEDS_GPU();
    auto bob = enterBob(walk);
    walk.startClient();
    auto script = walk.script();
    befriendFromTheBar(walk, *script, ann);
    script->screenshot(walk.shotPath("bar"))
        .step("the town with the bar", test::frameMatchesGolden("app/news/bar.png"));

    // Bob duels Ann: the friend screen's news button counts the report.
    script->then([&bob] {
        auto spar = std::make_shared<PlayerCompareRequest>();
        spar->targetPlayerId = "Ann";
        bob->client.sendNetComamnd(spar);
    });
    script->waitUntil("the report counted",
                      [](app::ClientApp& client) { return readOf(client, kFriends, "txtNewNumtext") == "1"; });
    script->tap(kFriends, "attackNewsButton").waitForWindow(kNews).waitFrames(test::PlayerWalk::kFps / 2);
    script->screenshot(walk.shotPath("report-row"))
        .step("the duel report", test::frameMatchesGolden("app/news/report-row.png"));
    // The report is the duel Bob fought, and its replay the war between the two.
    script->step("the report of Bob's duel", [&](app::ClientApp&, std::string& reason) {
        const auto fought = bob->last<PlayBattleNotify>();
        const auto kept = walk.state().store().text("SELECT war_id FROM friend_reports WHERE to_id = ?", {ann});
        if (fought && kept && *kept == fought->battleID)
            return PlayerScript::Status::Done;
        reason = "the report keeps war " + kept.value_or("(none)") + ", Bob fought " +
                 (fought ? fought->battleID : std::string("none"));
        return PlayerScript::Status::Failed;
    });
    script->tap(kNews, "viewButton");
    playToTheEnd(*script, "the replay", "Bob", "Ann");

    // The replay ends on the friends' list, which the player leaves.
    script->tap(ui::WindowName::FriendNewUI, "backButton").waitFrames(test::PlayerWalk::kFps);
    // Bob presents stamina: the bar's present button shows it, and its row collects it.
    script->then([&bob] {
        auto present = std::make_shared<PlayerPresentSpRequest>();
        present->targetPlayerId = "Ann";
        bob->client.sendNetComamnd(present);
    });
    script->waitUntil("the present counted",
                      [](app::ClientApp& client) { return readOf(client, kBar, "txtPresentSpCount") == "1"; });
    script->waitFrames(test::PlayerWalk::kFps / 2).screenshot(walk.shotPath("present-waits"));
    script->tap(kBar, "buttonSpPresent").waitForWindow(kNews).waitFrames(test::PlayerWalk::kFps / 2);
    script->screenshot(walk.shotPath("present-row"))
        .step("the present row", test::frameMatchesGolden("app/news/present-row.png"));
    const std::int64_t spBefore = walk.state().roleOf("ann", walk.serverId())->info.sp;
    script->tap(kNews, "buttonPresent");
    script->waitUntil("the present is collected", [&](app::ClientApp&) {
        return count(walk, "SELECT COUNT(*) FROM friend_presents WHERE fetched = 1 AND to_id = ?", ann) == 1;
    });
    script->waitUntil("the bar's present button gone",
                      [](app::ClientApp& client) { return readOf(client, kBar, "txtPresentSpCount").empty(); });
    script->waitFrames(test::PlayerWalk::kFps).screenshot(walk.shotPath("collected"));
    ASSERT_TRUE(walk.play(*script, 40000)) << walk.why();
    EXPECT_GT(walk.state().roleOf("ann", walk.serverId())->info.sp, spBefore);

    // A restart keeps the report: Ann finds it on the friend screen again.
    bob.reset();
    walk.stopClient();
    walk.restartWorld();
    EXPECT_EQ(reports(walk, ann), 1);
    walk.startClient();
    auto again = walk.script();
    test::PlayerWalk::logIn(*again, "ann", true);
    again->waitForWindow(kBar).waitFrames(test::PlayerWalk::kFps);
    again->tap(kBar, "frendButton").waitForWindow(kFriends);
    again->waitUntil("the report kept",
                     [](app::ClientApp& client) { return readOf(client, kFriends, "txtNewNumtext") == "1"; });
    ASSERT_TRUE(walk.play(*again)) << walk.why();
}

TEST_F(FriendNewsWalk, AnInvitationFromTheFriendScreenAndAMatchFromThePartnerButton)
{
    KV_WALK_NEEDS_GPU();
    auto bob = enterBob(walk);
    walk.startClient();
    auto script = walk.script();
    befriendFromTheBar(walk, *script, ann);

    // Ann invites Bob from his card's menu; Bob accepts and both get the one battle.
    script->tap(kFriends, "myFriendButton").waitFrames(test::PlayerWalk::kFps / 2);
    script->tap(kFriends, "Bob").waitFrames(test::PlayerWalk::kFps / 2);
    script->screenshot(walk.shotPath("menu"));
    script->tap(kFriends, "consultAttack");
    script->waitUntil("Bob is invited",
                      [&bob](app::ClientApp&) { return bob->count<PlayerInviteBattleNotify>() == 1; });
    script->then([&bob] {
        auto reply = std::make_shared<PlayerInviteBattleReply>();
        reply->sourcePlayerId = "Ann";
        reply->isAgreed = true;
        bob->client.sendNetComamnd(reply);
    });
    playToTheEnd(*script, "the friends' battle", "Ann", "Bob");
    // One battle for both: the one the world made of the invitation, a friends' battle.
    script->step("Bob's battle", [&](app::ClientApp&, std::string& reason) {
        const auto war = bob->last<PlayBattleNotify>();
        const std::string made = war ? "invited battle " + war->battleID + " of Ann" : std::string();
        if (war && war->battleType == 2U &&
            std::find_if(walk.worldLog().begin(), walk.worldLog().end(), [&made](const std::string& line) {
                return line.find(made) != std::string::npos;
            }) != walk.worldLog().end())
            return PlayerScript::Status::Done;
        reason = war ? "Bob got battle " + war->battleID + " of type " + std::to_string(war->battleType) +
                           ", not the invitation's"
                     : "Bob got no battle";
        return PlayerScript::Status::Failed;
    });

    script->screenshot(walk.shotPath("after-friend-battle"));
    // The battle ends on the friends' list, which the player leaves; the partner button opens the match list and
    // a card starts a match.
    script->tap(ui::WindowName::FriendNewUI, "backButton").waitFrames(test::PlayerWalk::kFps);
    script->waitForWindow(kBar).tap(kBar, "partnerButton").waitForWindow(kMatch);
    const std::vector<RemotePlayerInfo> rivals =
        world::MatchFeature::opponents(walk.state().roleOf("ann", walk.serverId())->info.level, 0);
    ASSERT_GE(rivals.size(), 2U);
    const std::string rival = rivals[1].name;
    script->waitForText(kMatch, rival);
    script->waitFrames(test::PlayerWalk::kFps).screenshot(walk.shotPath("match-list"));
    script->tap(kMatch, "playerCard1");
    playToTheEnd(*script, "the match", "Ann", rival);
    ASSERT_TRUE(walk.play(*script, 40000)) << walk.why();
    EXPECT_NE(std::find_if(walk.worldLog().begin(), walk.worldLog().end(),
                           [&rival](const std::string& line) {
                               return line.find("match pvp1 against " + rival) != std::string::npos;
                           }),
              walk.worldLog().end())
        << "a normal battle against the second card";
    const world::WorldState::Player* role = walk.state().roleOf("ann", walk.serverId());
    ASSERT_NE(role, nullptr);
    EXPECT_NE(role->features.at("match").find(R"("battles":1)"), std::string::npos) << "the match counted";
}

} // namespace
} // namespace kv
