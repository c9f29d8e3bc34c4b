/*
 * Runs a world server with test clients for two friends, and in one test a third player, and
 * checks what a request from one makes the server send to the other. A test brings its players in,
 * links them as friends, sends a request and waits for the counted notification on the other side.
 * Where nothing should arrive, it sends a fresh world entry and waits for that answer before it
 * compares counts. Time moves by hand through now, in seconds, while times in the messages are in
 * milliseconds. Some tests also read or write the server's store directly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "net/messages/hero/battle.h"
#include "net/messages/login/player.h"
#include "net/messages/mail/mail.h"
#include "net/messages/social/friend.h"
#include "net/messages/social/friendInviteBattle.h"
#include "server/features/FriendFeature.h"
#include "tests/server/WorldFeatureFixture.h"

using namespace kv;
using namespace kv::net::messages;
using kv::world::test::WorldFeatureFixture;
using kv::world::test::WorldTestClient;

namespace {

// Invitations, duel reports and stamina presents between two friends who name each other by name.
class FriendNews : public WorldFeatureFixture {
protected:
    FriendNews()
        : WorldFeatureFixture({.clockStart = 1'800'000'000})
    {
    }
    // Pass a role name on an account's first entry and an empty one when it comes back to the
    // player it already has. Stamina is set to 20 here, and the stamina test counts from that
    // number.
    std::unique_ptr<WorldTestClient> player(const std::string& user, const std::string& role)
    {
        auto c = client<PlayerFriendCheckNotify, PlayerMailNotify, PlayBattleNotify, PlayerInviteBattleNotify,
                        PlayerInviteBattleAnswer, PlayerInviteBattleWarInfoNotify, PlayerCompareMsgCheckNotify,
                        PlayerPresentSpNotify, PlayerPresentFriendsNotify, PlayerSpCheckNotify, PlayerWarViewAnswer>();
        enter<EnterWorldAnswer>(*c, user, role, [](LocalPlayerInfo& info) { info.sp = 20; });
        return c;
    }
    // Requests are answered in order, so once this entry is answered the server has handled
    // whatever c sent earlier. The entry has a side effect: the server sends waiting lists again,
    // which raises some notification counts. A failed assertion here ends the helper, not the
    // calling test.
    void settle(WorldTestClient& c)
    {
        // Taken before sending, because the answer to an earlier entry would otherwise end the
        // wait at once.
        const std::size_t before = c.count<EnterWorldAnswer>();
        c.enterWorld();
        ASSERT_TRUE(waitFor([&] { return c.count<EnterWorldAnswer>() > before; }));
    }
    // The id field carries the friend's name here, not the player id.
    void invite(WorldTestClient& from, const std::string& toName)
    {
        auto request = std::make_shared<PlayerInviteBattleRequest>();
        request->targetPlayerId = toName;
        from.client.sendNetComamnd(request);
    }
    // fromName is the inviter being answered, not the player who replies.
    void reply(WorldTestClient& to, const std::string& fromName, bool agreed)
    {
        auto request = std::make_shared<PlayerInviteBattleReply>();
        request->sourcePlayerId = fromName;
        request->isAgreed = agreed;
        to.client.sendNetComamnd(request);
    }
};

TEST_F(FriendNews, AnInvitationAcceptedIsOneBattleForBoth)
{
    auto ann = player("ann", "Ann");
    auto bob = player("bob", "Bob");
    befriend(*ann, *bob, "ann", "bob");

    invite(*ann, "Bob");
    ASSERT_TRUE(waitFor([&] { return bob->count<PlayerInviteBattleNotify>() == 1; }));
    const auto invitation = bob->last<PlayerInviteBattleNotify>()->sourcePlayerIds.at(0);
    EXPECT_EQ(invitation->sourcePlayerId, "Ann");
    // The whole 30 seconds are left because the test has not moved the clock since the invitation.
    EXPECT_EQ(invitation->leftTime, 30'000);

    reply(*bob, "Ann", true);
    // The war info is waited for on both sides, and the answer and the battle are then read
    // without a wait of their own. That relies on them arriving before it.
    ASSERT_TRUE(waitFor([&] { return ann->count<PlayerInviteBattleWarInfoNotify>() == 1; }));
    ASSERT_TRUE(waitFor([&] { return bob->count<PlayerInviteBattleWarInfoNotify>() == 1; }));
    EXPECT_TRUE(ann->last<PlayerInviteBattleAnswer>()->isAgreed);
    EXPECT_EQ(ann->last<PlayerInviteBattleAnswer>()->targetPlayerId, "Bob");
    const auto war = ann->last<PlayBattleNotify>();
    ASSERT_TRUE(war);
    EXPECT_EQ(war->battleType, static_cast<std::uint32_t>(world::FriendFeature::SPAR_BATTLE_TYPE));
    EXPECT_EQ(bob->last<PlayBattleNotify>()->battleID, war->battleID);
    const auto outcome = bob->last<PlayerInviteBattleWarInfoNotify>()->infos.at(0);
    EXPECT_EQ(outcome->warId, war->battleID);
    // battleWin in Ann's notification is the inviter's result, so true means Ann and false means
    // Bob. The test accepts either winner and checks that the two messages agree.
    EXPECT_EQ(outcome->winnerId, war->battleWin ? "Ann" : "Bob");

    // Answered: a second answer starts nothing.
    reply(*bob, "Ann", true);
    settle(*bob);
    EXPECT_EQ(bob->count<PlayBattleNotify>(), 1u);
}

TEST_F(FriendNews, RefusedExpiredAndStrangersStartNoBattle)
{
    auto ann = player("ann", "Ann");
    auto bob = player("bob", "Bob");
    auto cid = player("cid", "Cid");
    befriend(*ann, *bob, "ann", "bob");

    invite(*ann, "Bob");
    ASSERT_TRUE(waitFor([&] { return bob->count<PlayerInviteBattleNotify>() == 1; }));
    reply(*bob, "Ann", false);
    ASSERT_TRUE(waitFor([&] { return ann->count<PlayerInviteBattleAnswer>() == 1; }));
    EXPECT_FALSE(ann->last<PlayerInviteBattleAnswer>()->isAgreed);

    // Past its time an agreement is a refusal.
    invite(*ann, "Bob");
    ASSERT_TRUE(waitFor([&] { return bob->count<PlayerInviteBattleNotify>() == 2; }));
    // One second past the 30 an invitation lasts. The late agreement still produces an answer to
    // Ann, her second, but with isAgreed false.
    now += 31;
    reply(*bob, "Ann", true);
    ASSERT_TRUE(waitFor([&] { return ann->count<PlayerInviteBattleAnswer>() == 2; }));
    EXPECT_FALSE(ann->last<PlayerInviteBattleAnswer>()->isAgreed);

    // The invited player's expiry drops it.
    invite(*ann, "Bob");
    ASSERT_TRUE(waitFor([&] { return bob->count<PlayerInviteBattleNotify>() == 3; }));
    auto expire = std::make_shared<PlayerInviteBattleExpireRequest>();
    // Names the inviter, although it is the invited player who sends the request.
    expire->targetPlayerId = "Ann";
    bob->client.sendNetComamnd(expire);
    reply(*bob, "Ann", true);
    settle(*bob);
    // Still the two answers from the refusal and the late agreement: once the invitation is
    // dropped, Bob's agreement produces none.
    EXPECT_EQ(ann->count<PlayerInviteBattleAnswer>(), 2u);

    // Not a friend: nothing reaches the other.
    invite(*ann, "Cid");
    // The order matters. Ann's entry shows that the server has handled her invitation, and Cid's
    // entry after it would come behind anything the server had sent him because of it.
    settle(*ann);
    settle(*cid);
    EXPECT_EQ(cid->count<PlayerInviteBattleNotify>(), 0u);
    EXPECT_EQ(ann->count<PlayBattleNotify>(), 0u);
    EXPECT_EQ(bob->count<PlayBattleNotify>(), 0u);
}

TEST_F(FriendNews, AnInvitationWaitsForAnAbsentFriendAcrossARestart)
{
    auto ann = player("ann", "Ann");
    {
        auto bob = player("bob", "Bob");
        befriend(*ann, *bob, "ann", "bob");
    }
    // Bob's client went away with the block above. Waiting until only Ann's session is left makes
    // sure he counts as absent when she invites him.
    ASSERT_TRUE(waitFor([&] { return server->sessionCount() == 1; }));
    invite(*ann, "Bob");
    // Without this Ann could disconnect before the server has handled the invitation.
    settle(*ann);
    ann.reset();
    ASSERT_TRUE(waitFor([&] { return server->sessionCount() == 0; }));
    now += 10;
    startWorld();
    auto bob = player("bob", "");
    ASSERT_EQ(bob->count<PlayerInviteBattleNotify>(), 1u);
    // 30 seconds less the 10 that passed around the restart leave 20, so the deadline is kept and
    // the time does not start over.
    EXPECT_EQ(bob->last<PlayerInviteBattleNotify>()->sourcePlayerIds.at(0)->leftTime, 20'000);
    // Gone once its time ran out.
    bob.reset();
    ASSERT_TRUE(waitFor([&] { return server->sessionCount() == 0; }));
    // 10 + 30 = 40 seconds since the invitation, past its 30. Bob never answered it, so time alone
    // has removed it.
    now += 30;
    auto again = player("bob", "");
    EXPECT_EQ(again->count<PlayerInviteBattleNotify>(), 0u);
}

TEST_F(FriendNews, ADuelLeavesTheDefenderAReportToReplay)
{
    auto ann = player("ann", "Ann");
    auto bob = player("bob", "Bob");
    befriend(*ann, *bob, "ann", "bob");

    // Unlike an invitation, this request starts the battle without any reply from Bob.
    auto spar = std::make_shared<PlayerCompareRequest>();
    spar->targetPlayerId = "Bob";
    ann->client.sendNetComamnd(spar);
    ASSERT_TRUE(waitFor([&] { return bob->count<PlayerCompareMsgCheckNotify>() == 1; }));
    const auto war = ann->last<PlayBattleNotify>();
    ASSERT_TRUE(war);
    const auto msg = bob->last<PlayerCompareMsgCheckNotify>()->msgs.at(0);
    EXPECT_EQ(msg->type, 0u);
    EXPECT_EQ(msg->attackerName, "Ann");
    EXPECT_EQ(msg->warId, war->battleID);
    // isWin is the attacker's result even though the defender receives the report: it equals
    // battleWin as Ann was told it.
    EXPECT_EQ(msg->isWin, war->battleWin);

    auto view = std::make_shared<PlayerWarViewRequest>();
    view->warId = msg->warId;
    const auto replay = ask<PlayerWarViewAnswer>(*bob, view);
    EXPECT_EQ(replay->warId, war->battleID);
    EXPECT_FALSE(replay->warInfo.empty());

    // Kept across a restart.
    ann.reset();
    bob.reset();
    ASSERT_TRUE(waitFor([&] { return server->sessionCount() == 0; }));
    startWorld();
    auto back = player("bob", "");
    ASSERT_EQ(back->count<PlayerCompareMsgCheckNotify>(), 1u);
    EXPECT_EQ(back->last<PlayerCompareMsgCheckNotify>()->msgs.at(0)->warId, war->battleID);
}

TEST_F(FriendNews, AProvocationFollowsALostAttackOnceAndIsGivenUpOrAnswered)
{
    auto ann = player("ann", "Ann");
    auto bob = player("bob", "Bob");
    befriend(*ann, *bob, "ann", "bob");
    // Bob holds the report of a duel Ann attacked and lost, and one she won.
    for (const auto& [war, win] : {std::pair{"w1", 0}, std::pair{"w2", 1}})
        state->store().run("INSERT INTO friend_reports(to_id, type, attacker_id, attacker_name, at, war_id, win, done) "
                           "VALUES(?, 0, ?, 'Ann', 0, ?, ?, 0)",
                           {idOf("bob"), idOf("ann"), std::string(war), std::int64_t{win}});

    // The two reports were written straight to the store, so the results are fixed: w1 was lost by
    // Ann and w2 won. Bob names only the attacker, and the server picks the report.
    auto provoke = std::make_shared<PlayerProvokeRequest>();
    provoke->targetPlayerId = "Ann";
    bob->client.sendNetComamnd(provoke);
    ASSERT_TRUE(waitFor([&] { return ann->count<PlayerCompareMsgCheckNotify>() == 1; }));
    const auto provocation = ann->last<PlayerCompareMsgCheckNotify>()->msgs.at(0);
    EXPECT_EQ(provocation->type, 1u);
    EXPECT_EQ(provocation->attackerName, "Bob");
    EXPECT_EQ(provocation->warId, "w1");
    // Once per lost attack.
    bob->client.sendNetComamnd(provoke);
    settle(*bob);
    // Counts the rows addressed to Ann, where type 1 is a provocation and type 0 a duel report. A
    // second provocation would make it 2, since w2, which Ann won, must not serve as a reason
    // either.
    EXPECT_EQ(state->store().integer("SELECT COUNT(*) FROM friend_reports WHERE to_id = ? AND type = 1", {idOf("ann")}),
              1);
    EXPECT_EQ(ann->count<PlayerCompareMsgCheckNotify>(), 1u);

    auto giveUp = std::make_shared<PlayerGiveupProvokeRequest>();
    giveUp->warId = "w1";
    // This is Ann's second notification of this kind: the first brought the provocation, this one
    // carries the id to remove.
    const auto removed = ask<PlayerCompareMsgCheckNotify>(*ann, giveUp);
    ASSERT_EQ(removed->removeMsgIds.size(), 1u);
    EXPECT_EQ(removed->removeMsgIds[0], provocation->msgId);

    // Answering a provocation with a duel takes it away too.
    state->store().run("UPDATE friend_reports SET done = 0 WHERE war_id = 'w1'");
    // With done back at 0, the lost attack w1 can be used for a provocation again. Ann's count
    // goes to 3 with it, and to 4 when her duel removes it.
    bob->client.sendNetComamnd(provoke);
    ASSERT_TRUE(waitFor([&] { return ann->count<PlayerCompareMsgCheckNotify>() == 3; }));
    const std::string second = ann->last<PlayerCompareMsgCheckNotify>()->msgs.at(0)->msgId;
    auto spar = std::make_shared<PlayerCompareRequest>();
    spar->targetPlayerId = "Bob";
    ann->client.sendNetComamnd(spar);
    ASSERT_TRUE(waitFor([&] { return ann->count<PlayerCompareMsgCheckNotify>() == 4; }));
    EXPECT_EQ(ann->last<PlayerCompareMsgCheckNotify>()->removeMsgIds, std::vector<std::string>{second});
}

TEST_F(FriendNews, ReportsKeepTheNewestNine)
{
    auto ann = player("ann", "Ann");
    auto bob = player("bob", "Bob");
    befriend(*ann, *bob, "ann", "bob");
    auto spar = std::make_shared<PlayerCompareRequest>();
    // The target is given by player id here, where the other tests give a name; the request
    // accepts both.
    spar->targetPlayerId = idOf("bob");
    for (int i = 0; i < 10; ++i)
        ann->client.sendNetComamnd(spar);
    ASSERT_TRUE(waitFor([&] { return bob->count<PlayerCompareMsgCheckNotify>() == 10; }));
    // Each duel sends Bob one notification. The tenth report exceeds the limit of nine, so its
    // notification also names one report to remove, and nine rows stay in the store.
    EXPECT_EQ(bob->last<PlayerCompareMsgCheckNotify>()->removeMsgIds.size(), 1u);
    EXPECT_EQ(state->store().integer("SELECT COUNT(*) FROM friend_reports WHERE to_id = ?", {idOf("bob")}), 9);
}

TEST_F(FriendNews, StaminaIsPresentedOnceADayAndCollectedOnce)
{
    auto ann = player("ann", "Ann");
    auto bob = player("bob", "Bob");
    befriend(*ann, *bob, "ann", "bob");

    auto present = std::make_shared<PlayerPresentSpRequest>();
    present->targetPlayerId = "Bob";
    const auto given = ask<PlayerPresentFriendsNotify>(*ann, present);
    EXPECT_FALSE(given->isCheckAll);
    EXPECT_EQ(given->friends, std::vector<std::string>{"Bob"});
    // The first notification came with Bob's entry, the second with the present.
    ASSERT_TRUE(waitFor([&] { return bob->count<PlayerPresentSpNotify>() == 2; }));
    const auto received = bob->last<PlayerPresentSpNotify>();
    ASSERT_EQ(received->receivedPresentSp.size(), 1u);
    // An entry pairs the present's id, needed to collect it, with the name of the friend who gave
    // it.
    const std::string id = received->receivedPresentSp.entries()[0].first;
    EXPECT_EQ(received->receivedPresentSp.entries()[0].second, "Ann");

    // Once a friend a day.
    ann->client.sendNetComamnd(present);
    settle(*ann);
    settle(*bob);
    EXPECT_EQ(bob->count<PlayerPresentSpNotify>(), 3u); // the entry's full list
    EXPECT_EQ(bob->last<PlayerPresentSpNotify>()->receivedPresentSp.size(), 1u);
    EXPECT_EQ(ann->last<PlayerPresentFriendsNotify>()->friends, std::vector<std::string>{"Bob"});

    auto fetch = std::make_shared<PlayerFetchPresentSpRequest>();
    fetch->id = id;
    const auto sp = ask<PlayerSpCheckNotify>(*bob, fetch);
    EXPECT_EQ(sp->spChange, 1);
    EXPECT_EQ(sp->sp, 21u);
    // 20 at entry plus 1 from the present. The server's own record is checked as well as the
    // message.
    EXPECT_EQ(state->roleOf("bob", "1")->info.sp, 21);
    // An id already collected, one that matches no present and an empty one: none of them may add
    // stamina.
    for (const std::string& bad : {id, std::string("x1"), std::string()}) {
        fetch->id = bad;
        bob->client.sendNetComamnd(fetch);
    }
    settle(*bob);
    EXPECT_EQ(state->roleOf("bob", "1")->info.sp, 21);
    EXPECT_TRUE(bob->last<PlayerPresentSpNotify>()->receivedPresentSp.empty());

    // A new day opens presents again.
    now += 86400;
    // Moving now changes the date, but no client sends anything here, so the server's timers have
    // to run for it to notice the new day.
    loop.advance(1000);
    ASSERT_TRUE(waitFor([&] {
        const auto last = ann->last<PlayerPresentFriendsNotify>();
        // Ann's list held Bob until now, so a full list without friends can only come from the
        // daily reset.
        return last->isCheckAll && last->friends.empty();
    }));
    EXPECT_EQ(ask<PlayerPresentFriendsNotify>(*ann, present)->friends, std::vector<std::string>{"Bob"});
}

} // namespace
