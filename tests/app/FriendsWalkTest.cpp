// Friends between two players: Bob (a protocol-level client) asks Ann by name; Ann opens the friend building,
// finds Bob by name from the nearby page (asking back links both), praises him from the friends page (Bob gets
// the praise notice and mail and accepts it, which earns his share), raids him (a battle that moves his friend
// stamina to her), turns friend stamina into stamina, is told Bob is a friend already when she asks for him by
// name again, spars with him from his board and its hero tip, and opens his board from the gold ranking, where
// it offers neither spar nor removal. A restart of the world keeps the friends and the day's counters.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "app/ClientApp.h"
#include "app/PlayerScript.h"
#include "base/CryptoUtil.h"
#include "hud/town/MainMapFuncationTypeList.h"
#include "net/messages/mail/mail.h"
#include "net/messages/records/player.h"
#include "net/messages/social/friend.h"
#include "net/messages/social/friendNew.h"
#include "net/messages/social/playerMsg.h"
#include "tests/app/PlayerWalk.h"
#include "tests/server/WorldTestClient.h"
#include "tests/support/TestSupport.h"

namespace kv {
namespace {

using app::PlayerState;
using namespace net::messages;

std::unique_ptr<world::test::WorldTestClient> enterBob(test::PlayerWalk& walk)
{
    auto bob = walk.otherPlayer<PlayerFriendCheckNotify, PlayerMailNotify, PlayerPraisedCheckNotify,
                                PlayerFriendSpChangeNotify>("bob");
    walk.askFriend(*bob, "Ann");
    return bob;
}

std::int64_t praises(test::PlayerWalk& walk, const std::string& who)
{
    return walk.state().store().integer("SELECT praises FROM friend_sp WHERE player_id = ?", {who}).value_or(0);
}

std::int64_t friendSp(test::PlayerWalk& walk, const std::string& who)
{
    return walk.state().store().integer("SELECT sp FROM friend_sp WHERE player_id = ?", {who}).value_or(-1);
}

std::int64_t fetched(test::PlayerWalk& walk, const std::string& who)
{
    return walk.state().store().integer("SELECT fetched FROM friend_sp WHERE player_id = ?", {who}).value_or(-1);
}

std::int64_t raided(test::PlayerWalk& walk, const std::string& who, const std::string& target)
{
    return walk.state()
        .store()
        .integer("SELECT robbed FROM friend_marks WHERE player_id = ? AND friend_id = ?", {who, target})
        .value_or(0);
}

std::int32_t stamina(test::PlayerWalk& walk, const std::string& who)
{
    const auto player = walk.state().peek(who);
    return player ? player->info.sp : -1;
}

bool shownButton(app::ClientApp& client, std::string_view window, std::string_view child)
{
    return app::PlayerScript::positionOf(client, window, child).has_value();
}

// The account logs in (its password is its name and "-password"), closes the login bonus and opens the friend
// building, brought into view clear of the left column.
void openFriends(app::PlayerScript& script, const std::string& user)
{
    const std::string town(app::PlayerScript::kTown);
    test::PlayerWalk::logIn(script, user);
    test::PlayerWalk::closeLoginBonus(script);
    script.waitForWindow(ui::WindowName::headUI);
    script.drag(town, std::string(hud::MainMapFuncationTypeList::SOUL), std::string(hud::MainMapFuncationTypeList::GEM),
                12);
    script.waitFrames(test::PlayerWalk::kFps);
    script.tap(town, std::string(hud::MainMapFuncationTypeList::FRIEND));
    script.waitForWindow(ui::WindowName::FriendNewUI).waitFrames(test::PlayerWalk::kFps);
}

TEST(FriendsWalk, AnnBefriendsPraisesRaidsFetchesSparsAndFindsBobInTheRankings)
{
    KV_WALK_NEEDS_GPU();
    test::PlayerWalk walk;
    // Past the novice guide and the rankings' opening level; stamina to fill; Bob richer, Ann the stronger.
    const std::string ann = walk.addPlayer("ann", "Ann", [](LocalPlayerInfo& info) {
        info.level = 30;
        info.sp = 50;
        info.gold = 100;
    });
    const std::string bob = walk.addPlayer("bob", "Bob", [](LocalPlayerInfo& info) {
        info.level = 12;
        info.gold = 9000;
    });
    // Bob has friend stamina to be raided of.
    walk.state().store().run("INSERT OR REPLACE INTO friend_sp VALUES(?, 10, 0, 0, 0, 0, 0, 0)", {bob});
    auto bobClient = enterBob(walk);

    walk.startClient();
    auto script = walk.script();
    const std::string town(app::PlayerScript::kTown);
    const std::string friends(ui::WindowName::FriendNewUI);
    const std::string formation(ui::WindowName::ContinualSkill);
    const std::string result(ui::WindowName::CommonWinLoseUI);
    openFriends(*script, "ann");
    script->screenshot(walk.shotPath("friends-none"));
    script->tap(friends, "tab0").waitFrames(test::PlayerWalk::kFps).screenshot(walk.shotPath("nearby"));
    script->tap(friends, "btn_FindFri");
    script->waitForWindow(ui::WindowName::cdKeyUI).waitFrames(test::PlayerWalk::kFps / 2);
    script->tap(ui::WindowName::cdKeyUI, "txtKey").type("Bob").tap(ui::WindowName::cdKeyUI, "cmdNo");
    script->waitUntil("Ann and Bob are friends", [&](app::ClientApp&) { return walk.friendLinks(ann, bob) == 2; });
    script->waitFrames(test::PlayerWalk::kFps).screenshot(walk.shotPath("found-by-name"));
    script->tap(ui::WindowName::cdKeyUI, "cmdKey").waitFrames(test::PlayerWalk::kFps / 2);

    // Praise: Bob hears of it and accepts the mail, which earns his share.
    script->tap(friends, "tab1").waitFrames(test::PlayerWalk::kFps).screenshot(walk.shotPath("friends"));
    script->tap(friends, "btn_praise");
    script->waitUntil("Bob told of the praise", [&](app::ClientApp&) {
        return bobClient->count<PlayerPraisedCheckNotify>() == 1 && bobClient->count<PlayerMailNotify>() > 0 &&
               praises(walk, ann) == 1;
    });
    script->then([&] {
        auto accept = std::make_shared<PlayerAcceptFriendOptRequest>();
        accept->optType = PlayerAcceptFriendOptRequest::PRAISE_FRIEND;
        accept->acceptPlayerId = ann;
        bobClient->client.sendNetComamnd(accept);
    });
    script->waitUntil("Bob's share earned", [&](app::ClientApp&) { return friendSp(walk, bob) == 11; });
    script->waitFrames(test::PlayerWalk::kFps * 2).screenshot(walk.shotPath("praised"));
    script->step("the friends screen as drawn", test::frameMatchesGolden("social/friends/friends.png"));

    // Raid: a battle against Bob's saved team, whose win moves his friend stamina to Ann.
    script->tap(friends, "btn_rob").waitForWindow(formation).waitFrames(4).tap(formation, "btn_bettle");
    script->setTimeoutFrames(6000);
    script->waitForWindow(result).waitFrames(60).screenshot(walk.shotPath("raid-result"));
    script->setTimeoutFrames(app::PlayerScript::kDefaultTimeoutFrames);
    script->waitUntil("the stamina moved", [&](app::ClientApp&) {
        return raided(walk, ann, bob) == 1 && friendSp(walk, bob) == 9 && friendSp(walk, ann) == 3;
    });
    script->tap(result, "btnOK").waitForWindow(friends).waitFrames(test::PlayerWalk::kFps);
    script->screenshot(walk.shotPath("after-raid"));

    // Friend stamina into stamina.
    script->tap(friends, "btn_getSp");
    script->waitUntil("stamina fetched", [&](app::ClientApp&) {
        return fetched(walk, ann) == 2 && friendSp(walk, ann) == 1 && stamina(walk, ann) >= 52;
    });
    script->waitFrames(test::PlayerWalk::kFps / 2).screenshot(walk.shotPath("fetched"));

    // Bob by name again: a friend already, nothing sent.
    script->tap(friends, "tab0").waitFrames(test::PlayerWalk::kFps / 2).tap(friends, "btn_FindFri");
    script->waitForWindow(ui::WindowName::cdKeyUI).waitFrames(test::PlayerWalk::kFps / 2);
    script->tap(ui::WindowName::cdKeyUI, "txtKey").clearInput().type("Bob").tap(ui::WindowName::cdKeyUI, "cmdNo");
    script->waitUntil("told Bob is a friend", [&walk](app::ClientApp&) { return walk.showsText("已经是你的好友了"); });
    script->waitFrames(test::PlayerWalk::kFps / 3).screenshot(walk.shotPath("already-friends"));
    script->tap(ui::WindowName::cdKeyUI, "cmdKey").waitFrames(test::PlayerWalk::kFps / 2);

    // Bob's board, its hero tip, and a spar from it that comes back to the friends screen.
    script->tap(friends, "tab1").waitFrames(test::PlayerWalk::kFps / 2).screenshot(walk.shotPath("friends-again"));
    script->tap(friends, "text_friendName");
    script->waitUntil("Bob's board", [](app::ClientApp& client) {
        return shownButton(client, ui::WindowName::FriendNewUI, "btn_compare");
    });
    script->waitFrames(test::PlayerWalk::kFps * 2).screenshot(walk.shotPath("info"));
    script->step("the board as drawn", test::frameMatchesGolden("social/friends/info.png"));
    script->tap(friends, "point1").waitForWindow(ui::WindowName::FriendNewTipsUI).waitFrames(test::PlayerWalk::kFps);
    script->screenshot(walk.shotPath("hero-tip"));
    script->step("the hero tip as drawn", test::frameMatchesGolden("social/friends/hero-tip.png"));
    script->tap(friends, "friendNum");
    script->waitUntil("the tip closed", [](app::ClientApp& client) {
        return !app::PlayerScript::isShown(client, ui::WindowName::FriendNewTipsUI);
    });
    script->tap(friends, "btn_compare").waitForWindow(formation).waitFrames(4).tap(formation, "btn_bettle");
    script->setTimeoutFrames(6000);
    script->waitForWindow(result).waitFrames(60).screenshot(walk.shotPath("spar-result"));
    script->setTimeoutFrames(app::PlayerScript::kDefaultTimeoutFrames);
    script->tap(result, "btnOK").waitForWindow(friends).waitFrames(test::PlayerWalk::kFps);
    script->screenshot(walk.shotPath("after-spar"));
    script->tap(friends, "backButton");
    script->waitUntil("the friends closed", [](app::ClientApp& client) {
        return !app::PlayerScript::isShown(client, ui::WindowName::FriendNewUI);
    });

    // The rankings: Bob heads the gold list; his row opens his board with nothing to do on it.
    script->drag(town, std::string(hud::MainMapFuncationTypeList::GEM),
                 std::string(hud::MainMapFuncationTypeList::SOUL), 12);
    script->waitFrames(test::PlayerWalk::kFps);
    script->drag(town, std::string(hud::MainMapFuncationTypeList::RANKING),
                 std::string(hud::MainMapFuncationTypeList::GO), 12);
    script->waitFrames(test::PlayerWalk::kFps);
    script->tap(town, std::string(hud::MainMapFuncationTypeList::RANK)).waitForWindow(ui::WindowName::rankUI);
    script->waitFrames(test::PlayerWalk::kFps).tap(ui::WindowName::rankUI, "taberButton1");
    script->waitUntil("the gold list", [&walk](app::ClientApp&) { return walk.showsText("金币排行榜"); });
    script->waitFrames(test::PlayerWalk::kFps / 2).tap(ui::WindowName::rankUI, "txtName");
    script->waitForWindow(ui::WindowName::FriendNewInfoUI).waitFrames(test::PlayerWalk::kFps * 2);
    script->screenshot(walk.shotPath("rank-board-shown"));
    script->waitUntil("a board to look at only", [](app::ClientApp& client) {
        return !shownButton(client, ui::WindowName::FriendNewInfoUI, "btn_compare") &&
               !shownButton(client, ui::WindowName::FriendNewInfoUI, "btn_delFriend");
    });
    script->screenshot(walk.shotPath("rank-board"));
    script->step("the board from the rankings as drawn", test::frameMatchesGolden("social/friends/rank-board.png"));
    ASSERT_TRUE(walk.play(*script, 120000)) << walk.why();

    bobClient.reset();
    walk.restartWorld();
    EXPECT_EQ(walk.friendLinks(ann, bob), 2);
    EXPECT_EQ(praises(walk, ann), 1);
    EXPECT_EQ(raided(walk, ann, bob), 1);
    EXPECT_EQ(friendSp(walk, ann), 1);
    EXPECT_EQ(friendSp(walk, bob), 9);
    EXPECT_EQ(fetched(walk, ann), 2);
}

std::size_t logLines(test::PlayerWalk& walk, std::string_view text)
{
    return static_cast<std::size_t>(
        std::count_if(walk.worldLog().begin(), walk.worldLog().end(),
                      [text](const std::string& line) { return line.find(text) != std::string::npos; }));
}

// Cai asks Bob by name, who has not asked her: the invitation waits with Bob, and Cai's client, which waits for an
// answer to every request, is answered (half a minute on, no drop and no re-login). Later the world falls
// silent until her client gives the connection up and comes back with a re-login: a line Bob says then still
// reaches her chat, as after a fresh login.
TEST(FriendsWalk, AnAskIsAnsweredAndAReconnectionKeepsTheChat)
{
    KV_WALK_NEEDS_GPU();
    test::PlayerWalk walk;
    const std::string cai = walk.addPlayer("cai", "Cai", [](LocalPlayerInfo& info) { info.level = 30; });
    const std::string bob = walk.addPlayer("bob", "Bob");
    world::test::WorldTestClient bobClient(walk.loop(), walk.game().port(), walk.serverId());
    bobClient.record<PlayerReceiveAddFriendRequestNotify>();
    bobClient.client.connect("bob", base::CryptoUtil::md5Str("bob-password"));
    ASSERT_TRUE(walk.loop().runUntil([&] { return bobClient.count<LoginAnswer>() == 1; }));
    bobClient.enterWorld();
    ASSERT_TRUE(walk.loop().runUntil([&] { return bobClient.count<EnterWorldAnswer>() == 1; }));

    walk.startClient();
    auto script = walk.script();
    const std::string friends(ui::WindowName::FriendNewUI);
    openFriends(*script, "cai");
    script->tap(friends, "tab0").waitFrames(test::PlayerWalk::kFps).tap(friends, "btn_FindFri");
    script->waitForWindow(ui::WindowName::cdKeyUI).waitFrames(test::PlayerWalk::kFps / 2);
    script->tap(ui::WindowName::cdKeyUI, "txtKey").type("Bob").tap(ui::WindowName::cdKeyUI, "cmdNo");
    script->waitUntil("the invitation with Bob", [&](app::ClientApp&) {
        return walk.state()
                       .store()
                       .integer("SELECT COUNT(*) FROM friends WHERE player_id = ? AND friend_id = ? AND state = 0",
                                {cai, bob})
                       .value_or(0) == 1 &&
               bobClient.count<PlayerReceiveAddFriendRequestNotify>() == 1;
    });
    script->waitFrames(test::PlayerWalk::kFps * 35);
    script->step("no drop for want of an answer", [&walk](app::ClientApp& client, std::string& reason) {
        if (logLines(walk, "re-login of cai") > 0 || logLines(walk, "login of cai") != 1 ||
            app::PlayerScript::isShown(client, ui::WindowName::reConnectUI) ||
            app::PlayerScript::isShown(client, ui::WindowName::answerWaitUI)) {
            reason = "the ask went unanswered: the client dropped the connection and logged in again";
            return app::PlayerScript::Status::Failed;
        }
        return app::PlayerScript::Status::Done;
    });
    script->tap(ui::WindowName::cdKeyUI, "cmdKey").waitFrames(test::PlayerWalk::kFps / 2);
    script->tap(friends, "backButton");
    script->waitUntil("the friends closed",
                      [friends](app::ClientApp& client) { return !app::PlayerScript::isShown(client, friends); });

    // The world falls silent on a request until the client gives the connection up; it reconnects.
    script->then([&walk] { walk.game().setFrozen(true); });
    test::PlayerWalk::gmLine(*script, "help");
    script->waitUntil("the reconnect screen", [](app::ClientApp& client) {
        return app::PlayerScript::isShown(client, ui::WindowName::reConnectUI);
    });
    script->then([&walk] { walk.game().setFrozen(false); });
    script->waitUntil("back after a re-login", [&walk](app::ClientApp& client) {
        return logLines(walk, "re-login of cai") == 1 &&
               !app::PlayerScript::isShown(client, ui::WindowName::reConnectUI);
    });
    script->waitFrames(test::PlayerWalk::kFps);
    script->then([&bobClient] {
        auto line = std::make_shared<PlayerSendMsgRequest>();
        line->scope = 5;
        line->content = "welcome back";
        bobClient.client.sendNetComamnd(line);
    });
    script->waitForWindow(ui::WindowName::ChatBtn)
        .tap(ui::WindowName::ChatBtn, "chatBtn")
        .waitForWindow(ui::WindowName::ChatNewUI);
    script->waitForText(ui::WindowName::ChatNewUI, "welcome back", "output");
    script->waitFrames(test::PlayerWalk::kFps / 2).screenshot(walk.shotPath("chat-after-reconnection"));
    ASSERT_TRUE(walk.play(*script, 30000)) << walk.why();
    EXPECT_TRUE(walk.game().isOnline(cai));
}

} // namespace
} // namespace kv
