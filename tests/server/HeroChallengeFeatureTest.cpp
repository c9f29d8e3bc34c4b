/*
 * Fights numbered floors through a test client and checks stars, first-clear pay, star awards, the
 * loss counters and the count of accounts that cleared a floor. Requests are followed by a
 * HeroClearPeopleNotify whether they were granted or refused, so the tests wait for that message
 * and then poll the loop before they read the others. A refusal therefore shows in what did not
 * change: no new battle, gold or item notification. Progress has to survive a restart of the
 * world.
 */
#include <memory>
#include <string>

#include "net/messages/bag/playerBag.h"
#include "net/messages/hero/battle.h"
#include "net/messages/login/player.h"
#include "net/messages/map/heroChallenge.h"
#include "net/messages/records/counter.h"
#include "server/features/HeroChallengeFeature.h"
#include "tests/server/WorldFeatureFixture.h"

namespace kv::world::test {
namespace {

using namespace net::messages;

class HeroChallengeFeatureTest : public WorldFeatureFixture {
protected:
    // An existing role enters with an empty name, which lets a test come back to the same player
    // after a restart.
    std::unique_ptr<WorldTestClient> player(const std::string& user, std::int32_t gold = 1000)
    {
        auto c = client<HeroChallengeNotify, HeroGetAwardNotify, HeroClearPeopleNotify, PlayerCounterCheckNotify,
                        PlayBattleNotify, PlayerItemAddedNotify, PlayerGoldCheckNotify>();
        enter<HeroClearPeopleNotify>(*c, user, state->roleOf(user, "1") ? "" : user, [gold](LocalPlayerInfo& info) {
            info.level = 30;
            info.gold = gold;
        });
        // Takes in messages that may still be queued behind the one `enter` waited for.
        loop.poll();
        return c;
    }

    // Returns the last progress the client received. For a refused floor that may be the one from
    // entry, so callers check the battle count or the floors, not just that the result is set.
    std::shared_ptr<HeroChallengeNotify> fight(WorldTestClient& c, std::uint32_t floor)
    {
        auto ask = std::make_shared<HeroChallengeRequest>();
        ask->floor = floor;
        // The local request is also called `ask`, so the method has to be reached through `this`.
        const auto notice = this->ask<HeroClearPeopleNotify>(c, ask);
        loop.poll();
        return c.last<HeroChallengeNotify>();
    }

    // The counter's value, 99 when no notification carried it.
    static std::uint32_t counter(const WorldTestClient& c, const std::string& flag)
    {
        // The base method gives a negative value when the counter was not sent. Turning that into
        // 99 makes a check for 0 fail on a missing counter instead of passing. The class name is
        // needed, or this method would call itself.
        const std::int32_t value = WorldFeatureFixture::counter(c, flag);
        return value < 0 ? 99 : static_cast<std::uint32_t>(value);
    }
};

TEST_F(HeroChallengeFeatureTest, AWonFloorIsClearedWithStarsPaidAndKeptAcrossARestart)
{
    auto c = player("climber");
    ASSERT_TRUE(c->last<HeroChallengeNotify>());
    EXPECT_TRUE(c->last<HeroChallengeNotify>()->heroFinishedFloors.empty());
    const auto progress = fight(*c, 1);
    ASSERT_EQ(c->count<PlayBattleNotify>(), 1U);
    const auto battle = c->last<PlayBattleNotify>();
    EXPECT_EQ(battle->battleType, static_cast<std::uint32_t>(HeroChallengeFeature::BATTLE_TYPE));
    // The checks below hold for a win only, so a lost battle ends the test here.
    ASSERT_TRUE(battle->battleWin) << "the first floor is one slime";
    ASSERT_TRUE(progress);
    EXPECT_EQ(progress->currentChallenge, 1U);
    EXPECT_EQ(progress->heroFinishedFloors, std::vector<std::uint32_t>{1});
    // The maps are keyed by the floor number as text, and find gives null when the floor is
    // missing.
    const std::uint32_t* stars = progress->heroStars.find("1");
    ASSERT_TRUE(stars);
    EXPECT_GE(*stars, 1U);
    // Each special star counts as one: 2 stars on the floor and 1 special star would give a total
    // of 3.
    EXPECT_EQ(progress->heroTotalStars, *stars + progress->heroSpecialStars.size());
    EXPECT_GE(c->count<PlayerItemAddedNotify>(), 1U);
    const std::int32_t* clears = c->last<HeroClearPeopleNotify>()->heroClearMap.find("1");
    ASSERT_TRUE(clears);
    EXPECT_EQ(*clears, 1);
    // The client is released before the world it is connected to is replaced.
    c.reset();
    startWorld();
    auto again = player("climber");
    ASSERT_TRUE(again->last<HeroChallengeNotify>());
    EXPECT_EQ(again->last<HeroChallengeNotify>()->heroFinishedFloors, std::vector<std::uint32_t>{1});
    EXPECT_EQ(again->last<HeroChallengeNotify>()->heroTotalStars, progress->heroTotalStars);
}

TEST_F(HeroChallengeFeatureTest, FloorsPastTheNextAndUnknownFloorsAreRefusedWithoutABattle)
{
    auto c = player("skipper");
    // A new player's next floor is 1, so 3 skips ahead, while 0 and 99 name no floor.
    for (const std::uint32_t floor : {3U, 0U, 99U})
        fight(*c, floor);
    EXPECT_EQ(c->count<PlayBattleNotify>(), 0U);
    EXPECT_TRUE(c->last<HeroChallengeNotify>()->heroFinishedFloors.empty());
}

TEST_F(HeroChallengeFeatureTest, ExtraLossesAreSoldOnlyOnceALossWasCounted)
{
    auto c = player("buyer");
    // Entry may already have sent gold notifications, so the check is against this count and not
    // against zero.
    const std::size_t golds = c->count<PlayerGoldCheckNotify>();
    ask<HeroClearPeopleNotify>(*c, std::make_shared<HeroBuyFailTimesRequest>());
    loop.poll();
    // A 0 here also proves the counter was sent, since a missing one would read as 99.
    EXPECT_EQ(counter(*c, "$heroBuyTimes"), 0U);
    EXPECT_EQ(c->count<PlayerGoldCheckNotify>(), golds);
    EXPECT_EQ(counter(*c, "$heroFail"), 0U);
}

TEST_F(HeroChallengeFeatureTest, AStarAwardIsPaidOnceWhenTheStarsReachIt)
{
    auto c = player("collector");
    auto award = std::make_shared<HeroGetAwardRequest>();
    award->stars = 3;
    ask<HeroClearPeopleNotify>(*c, award);
    loop.poll();
    // The refused award is still answered with a notification, whose list of fetched awards is
    // empty.
    EXPECT_TRUE(c->last<HeroGetAwardNotify>()->specialHeroFetched.empty()) << "no stars yet";
    // Stops as soon as three stars are reached. A won floor gives at least one, so three wins are
    // enough even at the lowest score.
    for (std::uint32_t floor = 1; floor <= 3 && c->last<HeroChallengeNotify>()->heroTotalStars < 3; ++floor)
        fight(*c, floor);
    ASSERT_GE(c->last<HeroChallengeNotify>()->heroTotalStars, 3U);
    const std::size_t items = c->count<PlayerItemAddedNotify>();
    // The award is asked for twice, and the single extra item below shows that the second request
    // paid nothing.
    for (int twice = 0; twice < 2; ++twice) {
        award = std::make_shared<HeroGetAwardRequest>();
        award->stars = 3;
        ask<HeroClearPeopleNotify>(*c, award);
        loop.poll();
    }
    // The braces make a list holding the one value 3, not a list of three elements.
    EXPECT_EQ(c->last<HeroGetAwardNotify>()->specialHeroFetched, std::vector<std::uint32_t>{3});
    EXPECT_EQ(c->count<PlayerItemAddedNotify>(), items + 1);
}

// A cleared floor fought again may better its stars but pays nothing more: a floor won over and over used to
// pay its gold, experience and items each time.
TEST_F(HeroChallengeFeatureTest, AClearedFloorPaysOnlyOnItsFirstClear)
{
    auto c = player("farmer");
    fight(*c, 1);
    ASSERT_EQ(c->last<HeroChallengeNotify>()->heroFinishedFloors, std::vector<std::uint32_t>{1});
    // A copy, because the role's record may change during the fights that follow and the
    // comparison needs the values from right after the first clear.
    const LocalPlayerInfo first = state->roleOf("farmer", "1")->info;
    EXPECT_EQ(first.gold, 1000 + 100) << "the first clear pays the floor's gold";
    const std::size_t items = c->count<PlayerItemAddedNotify>();
    for (int again = 0; again < 5; ++again)
        fight(*c, 1);
    // The first fight and five repeats make 6 battles, so the repeats were really fought and not
    // refused.
    EXPECT_EQ(c->count<PlayBattleNotify>(), 6U) << "a cleared floor may still be fought";
    // The battle message itself must promise nothing either, or the client would be told of pay
    // that the record doesn't hold.
    EXPECT_EQ(c->last<PlayBattleNotify>()->gold, 0);
    EXPECT_EQ(c->last<PlayBattleNotify>()->exp, 0);
    const LocalPlayerInfo after = state->roleOf("farmer", "1")->info;
    EXPECT_EQ(after.gold, first.gold);
    EXPECT_EQ(after.exp, first.exp);
    EXPECT_EQ(after.level, first.level);
    EXPECT_EQ(c->count<PlayerItemAddedNotify>(), items);
    EXPECT_EQ(counter(*c, "$heroFail"), 0U) << "the wins cost no losses";
}

TEST_F(HeroChallengeFeatureTest, ClearersOfAFloorCountEveryAccountOnce)
{
    // Three wins by two accounts have to give 2: the repeat by the first account adds nothing.
    auto a = player("first");
    fight(*a, 1);
    fight(*a, 1);
    auto b = player("second");
    fight(*b, 1);
    // Read from the second player's client, which shows that the count covers all accounts and not
    // just the player's own clears.
    const std::int32_t* clears = b->last<HeroClearPeopleNotify>()->heroClearMap.find("1");
    ASSERT_TRUE(clears);
    EXPECT_EQ(*clears, 2);
}

} // namespace
} // namespace kv::world::test
