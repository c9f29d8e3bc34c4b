/*
 * Plays the expedition tower through test clients against a running world: entering, fighting
 * floor by floor, opening boxes, resetting the tower and buying more resets. Each case brings bob
 * in before ann, so the world already holds another account when ann's tower is filled. Requests
 * pass through send, which waits for the progress notify, and the checks then read the messages
 * the client has collected or the role the world keeps. Later steps lean on earlier ones: a box
 * needs its floor beaten, and floor 2 needs floor 1 won.
 */
#include <memory>
#include <string>

#include "net/messages/bag/playerBag.h"
#include "net/messages/hero/battle.h"
#include "net/messages/login/player.h"
#include "net/messages/map/expedition.h"
#include "net/messages/records/counter.h"
#include "server/features/ExpeditionFeature.h"
#include "tests/server/WorldFeatureFixture.h"

namespace kv::world::test {
namespace {

using namespace net::messages;

class ExpeditionFeatureTest : public WorldFeatureFixture {
protected:
    // Serves both a first entry and a return: a user without a role passes its own name as the
    // role name, one that already has a role passes an empty name.
    std::unique_ptr<WorldTestClient> player(const std::string& user, std::uint32_t level)
    {
        auto c = client<ExpeditionCheckNotify, TargetPlayerInfoCheckNotify, ExpeditionChallengeAnswer,
                        ExpeditionGetAwardAnswer, ExpeditionResetAnswer, PlayBattleNotify, PlayerItemAddedNotify,
                        PlayerCounterCheckNotify>();
        enter<ExpeditionCheckNotify>(*c, user, state->roleOf(user, "1") ? "" : user,
                                     [level](LocalPlayerInfo& info) { info.level = level; });
        // One more poll handles what is already waiting behind the progress notify, so the tests
        // find it in the client's list.
        loop.poll();
        return c;
    }

    // Waits for the progress notify and not for the request's own answer, because a refused box
    // sends no award answer and a wait for it could not end. The progress comes after refused
    // requests too, which lets the tests count battles and answers straight after the call.
    std::shared_ptr<ExpeditionCheckNotify> send(WorldTestClient& c, net::NetCommandPtr request)
    {
        ask<ExpeditionCheckNotify>(c, std::move(request));
        loop.poll();
        return c.last<ExpeditionCheckNotify>();
    }
    // Floors count from 1. The result is the progress after the request, whether or not a battle
    // took place.
    std::shared_ptr<ExpeditionCheckNotify> fight(WorldTestClient& c, std::uint32_t floor)
    {
        auto request = std::make_shared<ExpeditionChallengeRequest>();
        request->expeMapIndex = floor;
        return send(c, request);
    }
    std::shared_ptr<ExpeditionCheckNotify> open(WorldTestClient& c, std::uint32_t floor)
    {
        auto request = std::make_shared<ExpeditionGetAwardRequest>();
        request->expeMapIndex = floor;
        return send(c, request);
    }
};

TEST_F(ExpeditionFeatureTest, FloorOneIsAnotherAccountsTeamAndTheRestAreRobots)
{
    // Level 5 is too low for a tower of his own, as the last check shows, yet his team can still
    // stand on ann's first floor.
    auto bob = player("bob", 5);
    auto ann = player("ann", 30);
    const auto targets = ann->last<TargetPlayerInfoCheckNotify>();
    ASSERT_TRUE(targets);
    // The targets are keyed by the floor number written as text, "1" for the first floor.
    EXPECT_EQ(targets->targetPlayerInfos.size(), 15U);
    const auto* first = targets->targetPlayerInfos.find("1");
    ASSERT_TRUE(first && *first);
    EXPECT_EQ((*first)->name, "bob");
    const auto* second = targets->targetPlayerInfos.find("2");
    ASSERT_TRUE(second && *second);
    // Bob is the one other account here, so the second floor has to be filled by someone who is
    // not him.
    EXPECT_NE((*second)->name, "bob");
    EXPECT_FALSE((*second)->leaderId.empty());
    // Below the open level there is no tower.
    EXPECT_TRUE(bob->last<TargetPlayerInfoCheckNotify>()->targetPlayerInfos.empty());
}

TEST_F(ExpeditionFeatureTest, OnlyTheNextFloorIsFoughtAndItsHpIsCarried)
{
    auto bob = player("bob", 2);
    auto ann = player("ann", 30);
    // With nothing beaten only floor 1 may be fought: 2 skips a floor, 0 lies before the first and
    // 99 lies beyond the fifteen.
    for (const std::uint32_t floor : {2U, 0U, 99U})
        fight(*ann, floor);
    EXPECT_EQ(ann->count<PlayBattleNotify>(), 0U);
    const auto after = fight(*ann, 1);
    ASSERT_EQ(ann->count<PlayBattleNotify>(), 1U);
    const auto battle = ann->last<PlayBattleNotify>();
    EXPECT_EQ(battle->battleType, static_cast<std::uint32_t>(ExpeditionFeature::BATTLE_TYPE));
    const auto answer = ann->last<ExpeditionChallengeAnswer>();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->expeMapIndex, 1U);
    // Asserted and not just expected, since the progress below and the second fight need floor 1
    // won.
    ASSERT_TRUE(answer->isWin) << "a level-30 leader beats a level-2 team";
    EXPECT_EQ(after->passMaxIndex, 1U);
    // Beaten floors and opened boxes are counted apart: after the win the first stands at 1 and
    // the second still at 0.
    EXPECT_EQ(after->awardMaxIndex, 0U);
    // Life is carried as a number from 0.0 to 1.0 for each hero type, not as points.
    for (const auto& [type, hp] : after->mercHpInfo) {
        EXPECT_GE(hp, 0.0) << type;
        EXPECT_LE(hp, 1.0) << type;
    }
    // The second fight starts every hero at what the first left it.
    fight(*ann, 2);
    const auto second = ann->last<PlayBattleNotify>();
    ASSERT_TRUE(second && second->leftTeam);
    // A hero that fell on floor 1 is left out of the team, so each member listed must still have
    // life.
    for (const auto& member : second->leftTeam->teamMember)
        EXPECT_GT(member->hp, 0) << member->id << ": the dead stay out";
}

// The tower's fights take the figures the world shows: the player's and the other account's roles and heroes as
// it keeps them, a robot's leader as a role of its level.
TEST_F(ExpeditionFeatureTest, BothSidesFightWithTheFiguresTheWorldShows)
{
    // Writes the equipment rank straight into the kept record. It has to happen before the fight,
    // so that the battle and the later comparison both start from the raised rank.
    const auto rankUp = [this](const char* user) {
        state->updateRecord(state->roleOf(user, "1")->info.playerId, [](LocalPlayerInfo& info) { info.equipRank = 3; });
    };
    auto bob = player("bob", 4);
    rankUp("bob");
    auto ann = player("ann", 30);
    rankUp("ann");
    fight(*ann, 1);
    ASSERT_EQ(ann->count<PlayBattleNotify>(), 1U);
    const auto first = ann->last<PlayBattleNotify>();
    // The win matters as well as the teams, because floor 2 below can be fought only once floor 1
    // is beaten.
    ASSERT_TRUE(first->leftTeam && first->rightTeam && first->battleWin);
    // The helper's result must reach 2, the role and at least one hero, so a team with nobody to
    // compare cannot pass.
    EXPECT_GE(world::test::expectShownLives(*first->leftTeam, *state->roleOf("ann", "1")), 2u) << "the role and a hero";
    EXPECT_GE(world::test::expectShownLives(*first->rightTeam, *state->roleOf("bob", "1")), 2u);

    fight(*ann, 2);
    ASSERT_EQ(ann->count<PlayBattleNotify>(), 2U);
    const auto second = ann->last<PlayBattleNotify>();
    ASSERT_TRUE(second->rightTeam);
    std::size_t leaders = 0;
    // Only the member with role type 0 is compared here, as the robot's leader whose life follows
    // from its level alone.
    for (const auto& member : second->rightTeam->teamMember)
        if (member->roleType == 0) {
            EXPECT_EQ(member->maxHp, world::test::robotLife(static_cast<std::int32_t>(member->level))) << member->id;
            ++leaders;
        }
    // Without this count the loop would pass even if it had met no leader.
    EXPECT_EQ(leaders, 1u) << "a robot's leader";
}

TEST_F(ExpeditionFeatureTest, ABoxOpensOnceAfterItsFloorWithItsItemsAndAmounts)
{
    auto bob = player("bob", 2);
    auto ann = player("ann", 30);
    open(*ann, 1);
    EXPECT_EQ(ann->count<ExpeditionGetAwardAnswer>(), 0U) << "floor 1 not beaten";
    fight(*ann, 1);
    ASSERT_EQ(ann->last<ExpeditionCheckNotify>()->passMaxIndex, 1U);
    // Counted before the box is opened, so that items received earlier do not pass for the box's
    // own.
    const std::size_t items = ann->count<PlayerItemAddedNotify>();
    const auto progress = open(*ann, 1);
    ASSERT_EQ(ann->count<ExpeditionGetAwardAnswer>(), 1U);
    const auto award = ann->last<ExpeditionGetAwardAnswer>();
    EXPECT_EQ(award->expeMapIndex, 1U);
    EXPECT_FALSE(award->awardInfo.empty());
    EXPECT_GT(ann->count<PlayerItemAddedNotify>(), items);
    EXPECT_EQ(progress->awardMaxIndex, 1U);
    // Two refusals in a row: the box of floor 1 is already open and floor 2 is not beaten. The
    // answer count must stay at 1.
    open(*ann, 1);
    open(*ann, 2);
    EXPECT_EQ(ann->count<ExpeditionGetAwardAnswer>(), 1U);
    const std::string id = state->roleOf("ann", "1")->info.playerId;
    EXPECT_GT(state->peek(id)->info.expeGold, 0);
}

TEST_F(ExpeditionFeatureTest, AResetStartsTheTowerAgainOnceADayAndProgressSurvivesARestart)
{
    auto bob = player("bob", 2);
    auto ann = player("ann", 30);
    fight(*ann, 1);
    open(*ann, 1);
    // The client goes before the world starts again. The next player call finds the stored role
    // and enters it without creating one.
    ann.reset();
    startWorld();
    ann = player("ann", 30);
    EXPECT_EQ(ann->last<ExpeditionCheckNotify>()->passMaxIndex, 1U);
    EXPECT_EQ(ann->last<ExpeditionCheckNotify>()->awardMaxIndex, 1U);
    const auto reset = send(*ann, std::make_shared<ExpeditionResetRequest>());
    ASSERT_TRUE(ann->last<ExpeditionResetAnswer>());
    EXPECT_TRUE(ann->last<ExpeditionResetAnswer>()->isSuccess);
    // A reset takes back the beaten floors and also the carried life, so the heroes start whole
    // again.
    EXPECT_EQ(reset->passMaxIndex, 0U);
    EXPECT_TRUE(reset->mercHpInfo.empty());
    send(*ann, std::make_shared<ExpeditionResetRequest>());
    EXPECT_FALSE(ann->last<ExpeditionResetAnswer>()->isSuccess) << "one reset a day";
    // A full 86400 seconds lands on the next day whatever the hour was before.
    now += 86400;
    send(*ann, std::make_shared<ExpeditionResetRequest>());
    EXPECT_TRUE(ann->last<ExpeditionResetAnswer>()->isSuccess) << "a new day";
}

TEST_F(ExpeditionFeatureTest, AResetIsBoughtAtTheNextPriceWhileTheListLastsAndThePlayerCanPay)
{
    auto bob = player("bob", 2);
    auto ann = player("ann", 30);
    const std::string id = state->roleOf("ann", "1")->info.playerId;
    // Uses up the day's free reset first, so that the resets at the end can only come from the
    // bought ones.
    send(*ann, std::make_shared<ExpeditionResetRequest>());
    ASSERT_TRUE(ann->last<ExpeditionResetAnswer>()->isSuccess);
    // Reads the purchases from the newest counter notify. A missing counter gives 99, which no
    // case expects, so it shows up as a failure.
    const auto bought = [&] {
        for (const auto& item : ann->last<PlayerCounterCheckNotify>()->counterItems)
            if (item->itemFlag == "$expeclgbuytms")
                return item->numOfTiming;
        return 99u;
    };
    // The demo table's prices: 20, then 50.
    struct Case {
        const char* what;
        std::int32_t moneyBefore, moneyAfter;
        std::uint32_t boughtAfter;
    } cases[] = {
        {"the first at 20", 60, 40, 1},
        {"too little for the second", 40, 40, 1},
        {"the second at 50", 50, 0, 2},
        {"the list has no third", 1000, 1000, 2},
    };
    // The cases depend on their order: money is set afresh for each, but the bought count runs on.
    // 60 less 20 leaves 40, 40 cannot pay 50, 50 less 50 leaves 0, and the third try finds no
    // price and keeps the 1000.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        state->updateRecord(id, [&c](LocalPlayerInfo& info) { info.money = c.moneyBefore; });
        send(*ann, std::make_shared<ExpeditionBuyTimesRequest>());
        EXPECT_EQ(bought(), c.boughtAfter);
        EXPECT_EQ(state->roleOf("ann", "1")->info.money, c.moneyAfter);
    }
    // Each bought reset is one more reset today.
    for (const bool allowed : {true, true, false}) {
        // The free reset went at the start and two were bought, so two more succeed and the third
        // is refused.
        send(*ann, std::make_shared<ExpeditionResetRequest>());
        EXPECT_EQ(ann->last<ExpeditionResetAnswer>()->isSuccess, allowed);
    }
}

} // namespace
} // namespace kv::world::test
