/*
 * Plays arena wars through test clients against a running world and compares three views of the
 * result: the messages the clients receive, the arena_ladder rows in the store and the records the
 * world keeps. A test enters its players one after another, and that order matters, because a
 * newcomer takes the rank below the last one. Challenges are then built from a player id and a
 * rank, usually read from the latest arena list, and sent without a direct reply. The tests
 * therefore count messages of a type and wait for the count to change before reading the last one.
 * One test skips the world and calls the list builder directly on a ladder made by hand.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "net/messages/hero/battle.h"
#include "net/messages/login/player.h"
#include "net/messages/mail/countDown.h"
#include "net/messages/mail/mail.h"
#include "net/messages/map/arena.h"
#include "server/features/ArenaFeature.h"
#include "tests/server/WorldFeatureFixture.h"

using namespace kv;
using namespace kv::net::messages;
using kv::world::ArenaFeature;
using kv::world::test::WorldFeatureFixture;
using kv::world::test::WorldTestClient;

namespace {

class ArenaWorld : public WorldFeatureFixture {
protected:
    // The clock starts at a fixed value, so cool-downs are measured from a known time that a test
    // can move forward through now.
    ArenaWorld()
        : WorldFeatureFixture({.clockStart = 1'800'000'000})
    {
    }
    // The level decides how a war is likely to end and the money which skips and purchases can be
    // paid, so both are set on the record during entry. The arena list is one of the types passed
    // to enter, and tests read it straight after this returns.
    std::unique_ptr<WorldTestClient> player(const std::string& user, const std::string& role, std::int32_t level = 20,
                                            std::int32_t money = 100)
    {
        auto c = client<PlayerArenaListNotify, PlayerArenaRankNotify, PlayerArenaMsgNotify, PlayerCounterCheckNotify,
                        PlayerCountDownCheckNotify, PlayBattleNotify, PlayerMoneyChangeNotify, PlayerWarViewAnswer,
                        PlayerMailNotify>();
        enter<EnterWorldAnswer, PlayerArenaListNotify>(*c, user, role, [level, money](LocalPlayerInfo& info) {
            info.level = static_cast<std::uint32_t>(level);
            info.money = money;
        });
        return c;
    }
    // Gives 0 for a player without a ladder row. Ranks count from 1, so 0 cannot be mistaken for a
    // place.
    std::int64_t rankOf(const std::string& user)
    {
        return state->store().integer("SELECT rank FROM arena_ladder WHERE player_id = ?", {idOf(user)}).value_or(0);
    }
    // The request carries the opponent and the rank the challenger believes that opponent holds,
    // so the world can tell an outdated list from a current one. With isSpend set, the challenger
    // offers money to skip the cool-down.
    std::shared_ptr<PlayerArenaAttackRequest> challenge(const std::string& playerId, std::int64_t rank,
                                                        bool isSpend = false)
    {
        auto request = std::make_shared<PlayerArenaAttackRequest>();
        request->playerId = playerId;
        request->arenaRank = static_cast<std::uint32_t>(rank);
        request->isSpend = isSpend;
        return request;
    }
};

TEST_F(ArenaWorld, PlayersJoinAtTheBottomOfTheSeededLadderAndSeeTheRanksAbove)
{
    auto ann = player("ann", "Ann");
    const auto list = ann->last<PlayerArenaListNotify>();
    ASSERT_TRUE(list);
    // The seeded robots are counted instead of written as a number, so the expected ranks follow
    // the seed: with 20 robots Ann would be 21st and Bob 22nd.
    const std::int64_t robots = state->store().integer("SELECT COUNT(*) FROM arena_ladder WHERE robot = 1").value_or(0);
    EXPECT_GT(robots, 3);
    EXPECT_EQ(rankOf("ann"), robots + 1);
    EXPECT_EQ(ann->last<PlayerArenaRankNotify>()->arenaRanking, robots + 1);
    ASSERT_EQ(list->topList.size(), 3u);
    EXPECT_EQ(list->topList[0]->arenaRank, 1);
    // The list holds the opponents in rising rank number and then the player's own row, hence the
    // one extra entry and the check that back() is Ann.
    ASSERT_EQ(list->challengeList.size(), ArenaFeature::OPPONENTS + 1);
    EXPECT_EQ(list->challengeList.back()->playerId, idOf("ann"));
    EXPECT_TRUE(list->challengeList.front()->isRobot);
    auto bob = player("bob", "Bob");
    EXPECT_EQ(rankOf("bob"), robots + 2);
    // The ladder is the world's: a restart keeps it.
    startWorld();
    EXPECT_EQ(rankOf("ann"), robots + 1);
    EXPECT_EQ(rankOf("bob"), robots + 2);
}

TEST_F(ArenaWorld, AWinAgainstAPlayerSwapsRanksTellsBothAndKeepsTheWarForBoth)
{
    // Bob has to enter before Ann: that puts him exactly one rank above her, within her reach, and
    // the gap between levels 1 and 60 settles who wins.
    auto bob = player("bob", "Bob", 1);
    auto ann = player("ann", "Ann", 60);
    const std::int64_t bobRank = rankOf("bob");
    const std::int64_t annRank = rankOf("ann");
    ASSERT_EQ(annRank, bobRank + 1);
    // Bob can already hold rank messages from his entry, so the number before the war is kept and
    // the later wait asks for more than that.
    const std::size_t bobRanks = bob->count<PlayerArenaRankNotify>();
    ann->client.sendNetComamnd(challenge(idOf("bob"), bobRank));
    ASSERT_TRUE(waitFor([&] { return ann->count<PlayBattleNotify>() == 1; }));
    const auto war = ann->last<PlayBattleNotify>();
    EXPECT_EQ(war->battleType, ArenaFeature::ARENA_BATTLE_TYPE);
    ASSERT_TRUE(war->battleWin) << "a level 60 team beats a level 1 one";
    EXPECT_EQ(rankOf("ann"), bobRank);
    EXPECT_EQ(rankOf("bob"), annRank);
    ASSERT_TRUE(waitFor([&] { return bob->count<PlayerArenaMsgNotify>() >= 1; }));
    const auto told = bob->last<PlayerArenaMsgNotify>()->arenaMsgs.front();
    EXPECT_EQ(told->msgType, 3u);
    EXPECT_EQ(told->attackName, "Ann");
    // rankTo is the receiver's own new rank. If Bob held 21 and Ann 22, Bob is told 22 here and
    // Ann is told 21 below. In this war the beaten defender gets message type 3 and the winning
    // attacker type 1.
    EXPECT_EQ(told->rankTo, annRank);
    ASSERT_TRUE(waitFor([&] { return bob->count<PlayerArenaRankNotify>() > bobRanks; }));
    EXPECT_EQ(bob->last<PlayerArenaRankNotify>()->arenaRanking, annRank);
    const auto mine = ann->last<PlayerArenaMsgNotify>()->arenaMsgs.front();
    EXPECT_EQ(mine->msgType, 1u);
    EXPECT_EQ(mine->rankTo, bobRank);
    // Counters: one challenge used, the cool-down running.
    const auto counters = ann->last<PlayerCounterCheckNotify>();
    // The items are searched by flag, so the check does not depend on their order or on which
    // other counters are sent along.
    bool used = false;
    for (const auto& item : counters->counterItems)
        used |= item->itemFlag == "$arenaConut" && item->numOfTiming == 1;
    EXPECT_TRUE(used);
    EXPECT_GT(ann->last<PlayerCountDownCheckNotify>()->cdItems.front()->cdTimeLeftInMS, 0);
    // Both replay the war by its id.
    auto view = std::make_shared<PlayerWarViewRequest>();
    view->warId = war->battleID;
    EXPECT_FALSE(ask<PlayerWarViewAnswer>(*ann, view)->warInfo.empty());
    EXPECT_FALSE(ask<PlayerWarViewAnswer>(*bob, view)->warInfo.empty());
}

// Both sides of an arena war fight with the figures the world shows: the players' roles and heroes as it keeps
// them, a robot of the ladder as a role of its level.
TEST_F(ArenaWorld, BothSidesFightWithTheFiguresTheWorldShows)
{
    auto bob = player("bob", "Bob", 10);
    auto ann = player("ann", "Ann", 30);
    auto cid = player("cid", "Cid", 12);
    // The records change after all three players have entered, and the comparisons below read
    // roleOf after the change, so both sides of the war are held against the current records.
    for (const char* user : {"ann", "bob", "cid"})
        state->updateRecord(idOf(user), [](LocalPlayerInfo& info) { info.equipRank = 3; });
    ann->client.sendNetComamnd(challenge(idOf("bob"), rankOf("bob")));
    ASSERT_TRUE(waitFor([&] { return ann->count<PlayBattleNotify>() == 1; }));
    const auto war = ann->last<PlayBattleNotify>();
    ASSERT_TRUE(war->leftTeam && war->rightTeam);
    // The lower bound of 2 matters as much as the comparison itself: a team with no members to
    // compare would otherwise pass.
    EXPECT_GE(world::test::expectShownLives(*war->leftTeam, *state->roleOf("ann", "1")), 2u) << "the role and a hero";
    EXPECT_GE(world::test::expectShownLives(*war->rightTeam, *state->roleOf("bob", "1")), 2u);

    // Cid enters third, behind Bob and Ann, so the front of the list is a robot only while the
    // list reaches further up than those two. The assertion below stops the test if that no longer
    // holds.
    const auto robot = cid->last<PlayerArenaListNotify>()->challengeList.front();
    ASSERT_TRUE(robot && robot->isRobot);
    cid->client.sendNetComamnd(challenge(robot->playerId, robot->arenaRank));
    ASSERT_TRUE(waitFor([&] { return cid->count<PlayBattleNotify>() == 1; }));
    const auto robotWar = cid->last<PlayBattleNotify>();
    // The pointers are tested before teamMember is touched, and the team must not be empty because
    // front() is read below.
    ASSERT_TRUE(robotWar->leftTeam && robotWar->rightTeam && !robotWar->rightTeam->teamMember.empty());
    EXPECT_GE(world::test::expectShownLives(*robotWar->leftTeam, *state->roleOf("cid", "1")), 2u);
    EXPECT_EQ(robotWar->rightTeam->teamMember.front()->maxHp,
              world::test::robotLife(static_cast<std::int32_t>(robot->level)));
}

TEST_F(ArenaWorld, ChallengesAreCheckedAndChargedByTheWorld)
{
    // Fifteen coins pay for one skip but not for two: the first leaves 15 - 10 = 5, which is less
    // than the next one costs.
    auto ann = player("ann", "Ann", 60, 15);
    const std::int64_t rank = rankOf("ann");
    // Reads the latest list on every call instead of keeping one entry, because a win changes
    // Ann's rank and with it the opponents and ranks she may name.
    const auto target = [&] { return ann->last<PlayerArenaListNotify>()->challengeList.front(); };
    // A stale rank: refused with a fresh list, no battle.
    const std::size_t lists = ann->count<PlayerArenaListNotify>();
    // The player is a real offer but the rank is one too high, so only the mismatch between the
    // two can cause the refusal.
    ann->client.sendNetComamnd(challenge(target()->playerId, target()->arenaRank + 1));
    ASSERT_TRUE(waitFor([&] { return ann->count<PlayerArenaListNotify>() > lists; }));
    EXPECT_EQ(ann->count<PlayBattleNotify>(), 0u);
    // A challenge starts the cool-down; the next one without paying is refused, the paid one charged.
    ann->client.sendNetComamnd(challenge(target()->playerId, target()->arenaRank));
    ASSERT_TRUE(waitFor([&] { return ann->count<PlayBattleNotify>() == 1; }));
    ann->client.sendNetComamnd(challenge(target()->playerId, target()->arenaRank));
    const std::size_t after = ann->count<PlayerArenaListNotify>();
    ASSERT_TRUE(waitFor([&] { return ann->count<PlayerArenaListNotify>() > after; }));
    EXPECT_EQ(ann->count<PlayBattleNotify>(), 1u);
    ann->client.sendNetComamnd(challenge(target()->playerId, target()->arenaRank, true));
    ASSERT_TRUE(waitFor([&] { return ann->count<PlayBattleNotify>() == 2; }));
    EXPECT_EQ(ann->last<PlayerMoneyChangeNotify>()->moneyCurrent, 5);
    // Too little money for the next skip: refused.
    ann->client.sendNetComamnd(challenge(target()->playerId, target()->arenaRank, true));
    const std::size_t later = ann->count<PlayerArenaListNotify>();
    ASSERT_TRUE(waitFor([&] { return ann->count<PlayerArenaListNotify>() > later; }));
    EXPECT_EQ(ann->count<PlayBattleNotify>(), 2u);
    // A smaller number is a better place. The two wars may or may not have been won, so the test
    // only demands that Ann has not dropped.
    EXPECT_LE(rankOf("ann"), rank);
}

// Only the opponents the list offers (the ranks just above the player's) may be challenged: the first place,
// a rank one past the list and a rank below the player's are refused with the list again and no battle.
TEST_F(ArenaWorld, OnlyTheOfferedOpponentsMayBeChallenged)
{
    auto ann = player("ann", "Ann", 60, 100);
    // Bob enters after Ann to fill the rank just below her, which the last refused case needs.
    auto bob = player("bob", "Bob", 1);
    const std::int64_t own = rankOf("ann");
    const auto offers = static_cast<std::int64_t>(ArenaFeature::OPPONENTS);
    // Guarantees that a rank beyond the list exists. With own 21 and 5 offers the list covers 16
    // to 20, and the refused ranks are 1, 15 and 22.
    ASSERT_GT(own - offers, 1);
    // Looks up the true holder of a rank, so a refusal comes from the rank being out of reach and
    // not from a wrong id. The rank must have a row, because the result is dereferenced at once.
    const auto holderOf = [&](std::int64_t rank) {
        return *state->store().text("SELECT player_id FROM arena_ladder WHERE rank = ?", {rank});
    };
    struct Case {
        const char* what;
        std::int64_t rank;
    };
    const Case refused[] = {{"the first place", 1}, {"one past the list", own - offers - 1}, {"below", own + 1}};
    for (const Case& k : refused) {
        SCOPED_TRACE(k.what);
        const std::size_t lists = ann->count<PlayerArenaListNotify>();
        ann->client.sendNetComamnd(challenge(holderOf(k.rank), k.rank));
        ASSERT_TRUE(waitFor([&] { return ann->count<PlayerArenaListNotify>() > lists; }));
        EXPECT_EQ(ann->count<PlayBattleNotify>(), 0u);
        EXPECT_EQ(rankOf("ann"), own);
    }
    // The edge of the list is still accepted. The challenge is unpaid, so it also shows that the
    // refusals before it started no cool-down.
    ann->client.sendNetComamnd(challenge(holderOf(own - offers), own - offers));
    ASSERT_TRUE(waitFor([&] { return ann->count<PlayBattleNotify>() == 1; })) << "the farthest offered";
}

TEST_F(ArenaWorld, PurchasesNeedUsedChallengesStayWithinTheLimitAndCost)
{
    auto ann = player("ann", "Ann", 60, 1000);
    // Returns -1 when the counter is absent, so a missing item cannot pass for zero purchases.
    const auto bought = [&] {
        for (const auto& item : ann->last<PlayerCounterCheckNotify>()->counterItems)
            if (item->itemFlag == "$buyArenaCount")
                return static_cast<std::int32_t>(item->numOfTiming);
        return -1;
    };
    auto buy = std::make_shared<PlayerArenaBuyTimesRequest>();
    // Nothing used yet: the base challenges are whole, nothing bought.
    ask<PlayerCounterCheckNotify>(*ann, buy);
    EXPECT_EQ(bought(), 0);
    // Use all five (the cool-down skipped), then buy: each purchase at the table's price.
    for (int i = 0; i < 5; ++i) {
        // The clock moves on before each war so that the cool-down runs out by itself. Nothing is
        // spent on skips, and the money is still 1000 when the purchases begin.
        now += 3600;
        // The rank just above: a win climbs one rank, so there is always one above.
        const auto& rows = ann->last<PlayerArenaListNotify>()->challengeList;
        // The own row is last, so the rank just above is at size() - 2: index 4 of six rows. With
        // fewer than two rows that unsigned subtraction would wrap round.
        ASSERT_GE(rows.size(), 2u);
        const auto target = rows[rows.size() - 2];
        const std::size_t battles = ann->count<PlayBattleNotify>();
        ann->client.sendNetComamnd(challenge(target->playerId, target->arenaRank));
        ASSERT_TRUE(waitFor([&] { return ann->count<PlayBattleNotify>() > battles; }));
    }
    // The prices rise with each purchase: 1000 - 10 = 990, then 990 - 20 = 970, then 970 - 50 =
    // 920.
    for (const auto& [count, money] : {std::pair{1, 990}, std::pair{2, 970}, std::pair{3, 920}}) {
        ask<PlayerCounterCheckNotify>(*ann, buy);
        EXPECT_EQ(bought(), count);
        EXPECT_EQ(ann->last<PlayerMoneyChangeNotify>()->moneyCurrent, money);
    }
    // Past the table's limit (no VIP extra): refused, nothing charged.
    ask<PlayerCounterCheckNotify>(*ann, buy);
    EXPECT_EQ(bought(), 3);
    // Read from the world's record, which shows the balance whether or not the refusal sends a
    // money message.
    EXPECT_EQ(state->roleOf("ann", "1")->info.money, 920);
}

TEST_F(ArenaWorld, FillListShowsTheRanksAboveTheOwnRowAndTheTopThree)
{
    std::vector<ArenaFeature::Entry> ladder;
    for (std::int32_t rank = 1; rank <= 30; ++rank)
        ladder.push_back({rank, "p" + std::to_string(rank), true, "n", 1, -1, 0, ""});
    PlayerArenaListNotify list;
    // Rank 2 has a single rank above it, so asking for five opponents yields two rows, ranks 1 and
    // 2, and not a padded list.
    ArenaFeature::fillList(ladder, 2, 5, list);
    ASSERT_EQ(list.challengeList.size(), 2u);
    EXPECT_EQ(list.challengeList[0]->arenaRank, 1);
    EXPECT_EQ(list.topList.size(), 3u);
    // The same message is filled again on purpose: six rows, 20 - 5 = 15 up to 20, are only right
    // if the two rows from the first call are gone.
    ArenaFeature::fillList(ladder, 20, 5, list);
    ASSERT_EQ(list.challengeList.size(), 6u);
    EXPECT_EQ(list.challengeList.front()->arenaRank, 15);
    EXPECT_EQ(list.challengeList.back()->arenaRank, 20);
}

} // namespace
