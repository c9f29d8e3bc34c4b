/*
 * Exercises what friends do with each other: praising, raiding and sparring, fetching stamina from
 * the shared pool, viewing and removing. The players enter, become friends and send requests; the
 * checks read the messages on either side and the world's tables. Daily limits are tested by
 * moving the clock, or by writing a counter straight into the row that holds the pool. Where a
 * request must have no effect, settle lets the world work through it before anything is counted.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "net/messages/hero/battle.h"
#include "net/messages/hero/mercenary.h"
#include "net/messages/login/player.h"
#include "net/messages/mail/mail.h"
#include "net/messages/social/friend.h"
#include "net/messages/social/friendNew.h"
#include "server/features/FriendFeature.h"
#include "tests/server/WorldFeatureFixture.h"

using namespace kv;
using namespace kv::net::messages;
using kv::world::test::WorldFeatureFixture;
using kv::world::test::WorldTestClient;

namespace {

class FriendStamina : public WorldFeatureFixture {
protected:
    // A fixed start keeps the day limits steady. 1800000000 is 28800 seconds past a multiple of
    // 86400, eight hours into a day, so a test can move on by an hour without reaching the next
    // one.
    FriendStamina()
        : WorldFeatureFixture({.clockStart = 1'800'000'000})
    {
    }
    std::unique_ptr<WorldTestClient> player(const std::string& user, const std::string& role, std::int32_t sp = 50)
    {
        auto c = client<PlayerFriendCheckNotify, PlayerFriendSpChangeNotify, PlayerPraiseFriendSpAnswer,
                        PlayerPraisedCheckNotify, PlayerMailNotify, PlayBattleNotify, PlayerRobFriendSpAnswer,
                        PlayerRobedFriendSpCheckNotify, PlayerRobFriendSpNotEnoughNotify, PlayerFetchFriendSpAnswer,
                        PlayerFriendStatusResetNotify, PlayerViewRemoteAnswer, MercenaryViewAnswer,
                        PlayerRemovedFriendNotify, PlayerCounterCheckNotify>();
        enter<EnterWorldAnswer>(*c, user, role, [sp](LocalPlayerInfo& info) { info.sp = sp; });
        return c;
    }
    // Replaces the whole row, so the counters beside the pool go back to zero as well. The values
    // follow the table's column order, and the day number, now divided by 86400, marks the row as
    // today's.
    void setFriendSp(const std::string& user, std::int64_t sp)
    {
        state->store().run("INSERT OR REPLACE INTO friend_sp VALUES(?, ?, 0, 0, 0, 0, ?, 0)",
                           {idOf(user), sp, now / 86400});
    }
    // A player without a row gives -1, which keeps it apart from an empty pool of 0.
    std::int64_t friendSp(const std::string& user)
    {
        return state->store().integer("SELECT sp FROM friend_sp WHERE player_id = ?", {idOf(user)}).value_or(-1);
    }
    // Sends one more entry request and waits for its answer. Requests sent earlier on the same
    // connection are handled before it, so a refusal that sends nothing can then be checked by
    // counting.
    void settle(WorldTestClient& c)
    {
        const std::size_t before = c.count<EnterWorldAnswer>();
        c.enterWorld();
        ASSERT_TRUE(waitFor([&] { return c.count<EnterWorldAnswer>() > before; }));
    }
};

TEST_F(FriendStamina, PraiseEarnsBothSidesOnceADay)
{
    auto ann = player("ann", "Ann");
    auto bob = player("bob", "Bob");
    befriend(*ann, *bob, "ann", "bob");
    // Counted after the two became friends, so mail from that step is not taken for the praise's
    // mail.
    const std::size_t mails = bob->count<PlayerMailNotify>();

    auto praise = std::make_shared<PlayerPraiseFriendRequest>();
    praise->praisePlayerId = idOf("bob");
    const auto answer = ask<PlayerPraiseFriendSpAnswer>(*ann, praise);
    EXPECT_EQ(answer->praiseObjectId, idOf("bob"));
    EXPECT_EQ(answer->praiseFriendSp, 1u);
    EXPECT_EQ(ann->last<PlayerFriendSpChangeNotify>()->friendSpCurrent, 1u);
    // Ann's answer says nothing about bob's connection, so his side needs a wait of its own.
    ASSERT_TRUE(waitFor([&] { return bob->count<PlayerPraisedCheckNotify>() == 1; }));
    EXPECT_EQ(bob->last<PlayerPraisedCheckNotify>()->praFriendInfos[0]->praObjectId, idOf("ann"));
    ASSERT_TRUE(waitFor([&] { return bob->count<PlayerMailNotify>() > mails; }));

    // The same friend again today: refused, nothing earned.
    ann->client.sendNetComamnd(praise);
    // No answer follows the repeated praise, so waiting for one would not end; settle is used and
    // the count must stay at 1.
    settle(*ann);
    EXPECT_EQ(ann->count<PlayerPraiseFriendSpAnswer>(), 1u);
    EXPECT_EQ(friendSp("ann"), 1);

    // Bob's acknowledgement earns his share once.
    auto accept = std::make_shared<PlayerAcceptFriendOptRequest>();
    // Bob's share is not paid by the praise itself but by his acceptance, which names the friend
    // who praised him.
    accept->optType = PlayerAcceptFriendOptRequest::PRAISE_FRIEND;
    accept->acceptPlayerId = idOf("ann");
    const auto bobSp = ask<PlayerFriendSpChangeNotify>(*bob, accept);
    EXPECT_EQ(bobSp->friendSpCurrent, 1u);
    // The same acceptance again: his pool must stay at 1.
    bob->client.sendNetComamnd(accept);
    settle(*bob);
    EXPECT_EQ(friendSp("bob"), 1);

    // A new day: the players in the world are told, and praise is open again.
    now += 86400;
    // Moving the clock is not enough: the loop has to advance for the world to notice the new day
    // and tell the players.
    loop.advance(1000);
    ASSERT_TRUE(waitFor([&] { return ann->count<PlayerFriendStatusResetNotify>() == 1; }));
    EXPECT_TRUE(ann->last<PlayerFriendStatusResetNotify>()->resetFlg);
    EXPECT_EQ(ask<PlayerPraiseFriendSpAnswer>(*ann, praise)->praiseFriendSp, 1u);
}

TEST_F(FriendStamina, RaidMovesStaminaOnAWinAndRefusesAPoorFriend)
{
    auto ann = player("ann", "Ann");
    auto bob = player("bob", "Bob");
    auto cid = player("cid", "Cid");
    befriend(*ann, *bob, "ann", "bob");
    befriend(*ann, *cid, "ann", "cid");
    // Gives bob something to lose. Cid's pool is left alone, which makes him the poor friend
    // further down.
    setFriendSp("bob", 10);

    auto rob = std::make_shared<PlayerRobFriendSpRequest>();
    rob->robPlayerId = idOf("bob");
    const auto answer = ask<PlayerRobFriendSpAnswer>(*ann, rob);
    const auto war = ann->last<PlayBattleNotify>();
    ASSERT_TRUE(war);
    EXPECT_EQ(war->battleType, static_cast<std::uint32_t>(world::FriendFeature::ROB_BATTLE_TYPE));
    // The battle may end either way, so the expected amounts follow its result: a win leaves bob 8
    // and ann 2, a loss leaves bob 10 and ann 0.
    const std::int64_t moved = war->battleWin ? 2 : 0;
    EXPECT_EQ(answer->robFriendSp, static_cast<std::uint32_t>(moved));
    EXPECT_EQ(friendSp("bob"), 10 - moved);
    EXPECT_EQ(friendSp("ann"), moved);
    // The friend is told who raided him whether the raid was won or lost, so this wait does not
    // depend on the result.
    ASSERT_TRUE(waitFor([&] { return bob->count<PlayerRobedFriendSpCheckNotify>() == 1; }));
    EXPECT_EQ(bob->last<PlayerRobedFriendSpCheckNotify>()->robInfo[0]->robRoleId, idOf("ann"));

    // Once a friend a day.
    ann->client.sendNetComamnd(rob);
    // The second raid sends no battle to wait for, so the unchanged count is read only after
    // settle.
    settle(*ann);
    EXPECT_EQ(ann->count<PlayBattleNotify>(), 1u);

    // Cid has nothing to take: told, no battle.
    rob->robPlayerId = idOf("cid");
    EXPECT_EQ(ask<PlayerRobFriendSpNotEnoughNotify>(*ann, rob)->friendSp, 0u);
    EXPECT_EQ(ann->count<PlayBattleNotify>(), 1u);

    // Sparring is a battle with no stakes.
    auto spar = std::make_shared<PlayerCompareRequest>();
    spar->targetPlayerId = idOf("cid");
    const auto sparred = ask<PlayBattleNotify>(*ann, spar);
    EXPECT_EQ(sparred->battleType, static_cast<std::uint32_t>(world::FriendFeature::SPAR_BATTLE_TYPE));
    EXPECT_EQ(friendSp("ann"), moved);
    // Cid may have no row at all, read as -1, or an empty pool; both mean that he gained nothing.
    EXPECT_LE(friendSp("cid"), 0);
}

// Each spar leaves the friend a report: a day holds so many, the next are refused without a battle or a
// report, and the next day starts again.
// A spar between friends fights both saved teams with the figures the world shows for their roles and heroes.
TEST_F(FriendStamina, ASparFightsBothTeamsWithTheFiguresTheWorldShows)
{
    auto ann = player("ann", "Ann");
    auto bob = player("bob", "Bob");
    for (const char* user : {"ann", "bob"})
        state->updateRecord(idOf(user), [](LocalPlayerInfo& info) {
            info.level = 12;
            info.equipRank = 3;
        });
    befriend(*ann, *bob, "ann", "bob");
    auto spar = std::make_shared<PlayerCompareRequest>();
    spar->targetPlayerId = idOf("bob");
    const auto war = ask<PlayBattleNotify>(*ann, spar);
    ASSERT_TRUE(war && war->leftTeam && war->rightTeam);
    // The left team belongs to the one who asked for the spar, the right one to the friend. At
    // least two lives must match on each side.
    EXPECT_GE(world::test::expectShownLives(*war->leftTeam, *state->roleOf("ann", "1")), 2u) << "the role and a hero";
    EXPECT_GE(world::test::expectShownLives(*war->rightTeam, *state->roleOf("bob", "1")), 2u);
}

TEST_F(FriendStamina, SparsAreBoundedPerDay)
{
    auto ann = player("ann", "Ann");
    auto bob = player("bob", "Bob");
    befriend(*ann, *bob, "ann", "bob");
    auto spar = std::make_shared<PlayerCompareRequest>();
    spar->targetPlayerId = idOf("bob");
    // Counts the reports stored for bob in the table itself, since the limit must hold there and
    // not just in what ann is sent.
    const auto reports = [&] {
        return state->store().integer("SELECT COUNT(*) FROM friend_reports WHERE to_id = ?", {idOf("bob")}).value_or(0);
    };
    const auto limit = world::FriendFeature::SPARS_PER_DAY;
    // Sends three more than the day allows without waiting between them, so the limit is tested on
    // requests that queue up.
    for (std::int64_t i = 0; i < limit + 3; ++i)
        ann->client.sendNetComamnd(spar);
    settle(*ann);
    // Exactly the allowed number of battles came: the limit is reached and the three extra
    // requests brought none.
    EXPECT_EQ(ann->count<PlayBattleNotify>(), static_cast<std::size_t>(limit));
    EXPECT_LE(reports(), limit);
    now += 86400;
    ASSERT_TRUE(ask<PlayBattleNotify>(*ann, spar)) << "a new day";
    EXPECT_EQ(ann->count<PlayBattleNotify>(), static_cast<std::size_t>(limit) + 1);
}

TEST_F(FriendStamina, FetchTurnsFriendStaminaIntoStaminaWithinLimitAndCoolDown)
{
    auto ann = player("ann", "Ann", 50);
    setFriendSp("ann", 10);
    // One fetch moves 2: the pool goes from 10 to 8 and the stamina from 50 to 52.
    const auto first = ask<PlayerFetchFriendSpAnswer>(*ann, std::make_shared<PlayerFetchFriendSpRequest>());
    EXPECT_EQ(first->fetchedSp, 2u);
    EXPECT_FALSE(first->isLimit);
    EXPECT_EQ(first->fetchFriendSpTotal, 2);
    EXPECT_EQ(friendSp("ann"), 8);
    EXPECT_EQ(state->roleOf("ann", "1")->info.sp, 52);
    // Within the cool-down nothing moves.
    EXPECT_EQ(ask<PlayerFetchFriendSpAnswer>(*ann, std::make_shared<PlayerFetchFriendSpRequest>())->fetchedSp, 0u);
    // After an hour the cool-down is over while the day is still the same, so the day's total goes
    // on from 2 to 4.
    now += 3600;
    EXPECT_EQ(ask<PlayerFetchFriendSpAnswer>(*ann, std::make_shared<PlayerFetchFriendSpRequest>())->fetchedSp, 2u);

    // A restart keeps the pool and the day's total.
    ann.reset();
    // The world must have dropped ann's session before it is started again.
    ASSERT_TRUE(waitFor([&] { return server->sessionCount() == 0; }));
    startWorld();
    auto again = player("ann", "");
    // Two fetches of 2 were taken from 10, so 6 remain. The fetch refused in between cost nothing.
    EXPECT_EQ(again->last<PlayerFriendSpChangeNotify>()->friendSpCurrent, 6u);
    EXPECT_EQ(state->roleOf("ann", "1")->info.fetchFriendSpTotal, 4);
}

TEST_F(FriendStamina, ViewsBoardAndHeroAndLimitsRemovals)
{
    auto ann = player("ann", "Ann");
    auto bob = player("bob", "Bob");
    befriend(*ann, *bob, "ann", "bob");
    auto view = std::make_shared<PlayerViewRemoteRequest>();
    view->remotePlayerId = idOf("bob");
    const auto board = ask<PlayerViewRemoteAnswer>(*ann, view);
    ASSERT_TRUE(board->remotePlayerInfo);
    EXPECT_EQ(board->remotePlayerInfo->playerName, "Bob");
    // Asserted because the first entry of this formation names the hero asked for below.
    ASSERT_FALSE(board->remotePlayerInfo->matrix.empty());
    EXPECT_GT(board->remotePlayerInfo->totalScore, 0);

    auto hero = std::make_shared<MercenaryViewRequest>();
    hero->playerId = idOf("bob");
    // The hero is asked for by the type found on the board, so the request names one that bob
    // really has placed.
    hero->mercenaryType = board->remotePlayerInfo->matrix.begin()->second;
    const auto card = ask<MercenaryViewAnswer>(*ann, hero);
    ASSERT_TRUE(card->info);
    EXPECT_FALSE(card->info->mercenaryId.empty());

    // The day's removals used up: refused before anything changes.
    state->store().run("INSERT OR REPLACE INTO friend_sp VALUES(?, 0, 0, 0, 0, 5, ?, 0)", {idOf("ann"), now / 86400});
    auto remove = std::make_shared<PlayerRemoveFriendRequest>();
    remove->targetPlayerId = idOf("bob");
    ann->client.sendNetComamnd(remove);
    // A refused removal sends nothing, so the absence of the notify is checked after settle.
    settle(*ann);
    EXPECT_EQ(ann->count<PlayerRemovedFriendNotify>(), 0u);
    // With 5 removals on record the request was refused, with 4 it passes, so the fifth removal of
    // a day is the last. Changing only this column keeps the row's day.
    state->store().run("UPDATE friend_sp SET removes = 4 WHERE player_id = ?", {idOf("ann")});
    EXPECT_EQ(ask<PlayerRemovedFriendNotify>(*ann, remove)->removedPlayerId, idOf("bob"));
}

} // namespace
