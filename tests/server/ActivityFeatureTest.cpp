// The world's side of the timed activities: open states from the dates, weekdays and hours of the demo table on
// the world's clock, a challenge checked whole and fought as a type-101 battle, the cooldown that only money
// skips, bought challenges within the day's cap, all kept per account across restarts.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <rapidjson/document.h>

#include "base/JSONUtil.h"
#include "net/messages/hero/battle.h"
#include "net/messages/login/player.h"
#include "net/messages/mail/countDown.h"
#include "net/messages/map/activity.h"
#include "net/messages/records/countDown.h"
#include "net/messages/records/counter.h"
#include "server/WorldStore.h"
#include "server/features/ActivityFeature.h"
#include "tests/server/WorldFeatureFixture.h"

using namespace kv;
using namespace kv::net::messages;
using kv::world::ActivityFeature;
using kv::world::test::WorldFeatureFixture;
using kv::world::test::WorldTestClient;

namespace {

// 1700000000 is Tuesday 2023-11-14, 22:13:20 UTC.
constexpr std::int64_t kTuesdayNight = 1700000000;
// Adds the 6400 seconds left until midnight (86400 - 80000) and then eight hours, 28800 seconds,
// which gives 1700035200.
constexpr std::int64_t kWednesday0800 = kTuesdayNight + (24 * 3600 - (22 * 3600 + 13 * 60 + 20)) + 8 * 3600;

// A date range includes its last day, so one that ends on the 14th is open late that evening.
// Hours include their start and exclude their end: at 08:00 sharp "08:00-10:00" is open and
// "07:00-08:00" closed, and 22:13:20 still misses "22:14-23:00". Weekday 2 is Tuesday and 3
// Wednesday. A date that cannot be read closes the activity instead of being ignored, and in the
// last row the matching weekday does not make up for the wrong hours.
TEST(ActivityOpenTimes, DatesWeekdaysAndHoursEachLimitAndTogetherAllMust)
{
    const struct {
        const char* item;
        std::int64_t at;
        bool open;
    } cases[] = {
        {R"({})", kTuesdayNight, true},
        {R"({"isDisabled": true})", kTuesdayNight, false},
        {R"({"dateLimit": ["2023-11-14"]})", kTuesdayNight, true},
        {R"({"dateLimit": ["2023-11-13", "2023-11-15"]})", kTuesdayNight, false},
        {R"({"dateLimit": ["2023-11-01~2023-11-14"]})", kTuesdayNight, true},
        {R"({"dateLimit": ["2023-11-15~2023-12-01"]})", kTuesdayNight, false},
        {R"({"dateLimit": ["not a date"]})", kTuesdayNight, false},
        {R"({"dayLimitInWeek": [2]})", kTuesdayNight, true},
        {R"({"dayLimitInWeek": [1, 3]})", kTuesdayNight, false},
        {R"({"dayLimitInWeek": [3]})", kWednesday0800, true},
        {R"({"timeLimitInDay": ["22:00-23:00"]})", kTuesdayNight, true},
        {R"({"timeLimitInDay": ["08:00-10:00", "22:14-23:00"]})", kTuesdayNight, false},
        {R"({"timeLimitInDay": ["08:00-10:00"]})", kWednesday0800, true},
        {R"({"timeLimitInDay": ["07:00-08:00"]})", kWednesday0800, false},
        {R"({"dayLimitInWeek": [2], "timeLimitInDay": ["08:00-10:00"]})", kTuesdayNight, false},
    };
    for (const auto& c : cases) {
        rapidjson::Document item;
        // The parser returns an error text that is empty on success. A row that does not parse
        // ends the test before its item is evaluated.
        ASSERT_TRUE(base::JSONUtil::parse(item, c.item).empty()) << c.item;
        EXPECT_EQ(ActivityFeature::isOpenAt(item, c.at), c.open) << c.item << " at " << c.at;
    }
}

class ActivityFeatureTest : public WorldFeatureFixture {
protected:
    // Connects a client that records the listed notices and enters the world as the user, with the
    // given level and money written into the player's info. The waits run before it returns, so a
    // test can read the entry's counters and cooldown at once.
    std::unique_ptr<WorldTestClient> player(const std::string& user, std::uint32_t level = 20, std::int32_t money = 100)
    {
        auto c = client<ActivityCheckAllNotify, ActivityCheckOneNotify, ActivityChallengeAnswer, PlayBattleNotify,
                        PlayerCounterCheckNotify, PlayerCountDownCheckNotify, PlayerMoneyChangeNotify,
                        PlayerSpCheckNotify>();
        // True when the world already has a role for this user, as after a restart; the user's
        // name is then left out of the entry.
        const bool created = state->roleOf(user, "1") != nullptr;
        enter<ActivityCheckAllNotify>(*c, user, created ? "" : user, [&](LocalPlayerInfo& info) {
            info.level = level;
            info.money = money;
        });
        // Waits for the second countdown notice, so that a test reading the latest one does not
        // get the first.
        EXPECT_TRUE(waitFor([&] { return c->count<PlayerCountDownCheckNotify>() >= 2; }));
        return c;
    }

    // Looks up the activity cooldown in the latest countdown notice. A result of 0 means that the
    // entry is there with no time left, while -1 means that there was no notice or no such entry.
    static std::int32_t cooldownMs(const WorldTestClient& c)
    {
        const auto notify = c.last<PlayerCountDownCheckNotify>();
        // Without a notice the loop runs over an empty container of the same type, so the null
        // pointer is not followed.
        for (const auto& item : notify ? notify->cdItems : decltype(notify->cdItems){})
            if (item->code == "$activitycdtime")
                return item->cdTimeLeftInMS;
        return -1;
    }

    // Builds the request with the level of the row to fight, which need not be the player's own.
    // The last argument offers money to skip a running cooldown.
    static net::NetCommandPtr challenge(const std::string& code, std::uint32_t level, bool spend = false)
    {
        auto request = std::make_shared<ActivityChallengeRequest>();
        request->activityCode = code;
        request->atPlayerLevel = level;
        request->isSpend = spend;
        return request;
    }
    // The expected open states and the step to Wednesday morning are worked out from this moment,
    // so a different starting clock in the fixture should fail at compile time.
    static_assert(kServerTime == kTuesdayNight, "the world's clock starts on Tuesday night");
};

TEST_F(ActivityFeatureTest, TheEntryTellsEveryOpenStateAndAnHourLimitsTurnTellsItsOwn)
{
    auto c = player("ann");
    const auto all = c->last<ActivityCheckAllNotify>();
    ASSERT_NE(all, nullptr);
    const struct {
        const char* code;
        bool open;
    } expected[] = {{"act01", true}, {"act02", true}, {"act03", false}, {"act04", false}};
    for (const auto& e : expected) {
        const bool* open = all->activities.find(e.code);
        // The lookup gives null for a code that was not sent, so a missing activity fails here,
        // before the pointer is read.
        ASSERT_NE(open, nullptr) << e.code;
        EXPECT_EQ(*open, e.open) << e.code;
    }
    EXPECT_EQ(counter(*c, "$actclgtms"), 0);
    EXPECT_EQ(counter(*c, "$actbuytms"), 0);
    EXPECT_EQ(cooldownMs(*c), 0);

    // Setting the clock alone tells nobody anything: the loop has to advance before the world
    // compares the open states again. At 08:00 act03 opens while act01 and act02 stay open, so a
    // single notice is due.
    now = kWednesday0800;
    loop.advance(1000);
    ASSERT_TRUE(waitFor([&] { return c->count<ActivityCheckOneNotify>() >= 1; }));
    const auto one = c->last<ActivityCheckOneNotify>();
    EXPECT_EQ(one->activityCode, "act03");
    EXPECT_TRUE(one->isActive);
    EXPECT_EQ(c->count<ActivityCheckOneNotify>(), 1U) << "only the activity whose hours began";
}

TEST_F(ActivityFeatureTest, AChallengeIsCheckedWholeByTheWorld)
{
    auto low = player("low", 10);
    EXPECT_TRUE(askAndLogged(*low, challenge("act01", 1), "act01: level")) << "the item asks level 16";
    auto c = player("bea", 20);
    // The requests come from a level-20 player who may fight act01, so what is refused is the
    // request itself. Level 40 lies above the player's and level 7 below it, and both fail with
    // the same reason.
    const struct {
        const char* code;
        std::uint32_t level;
        const char* why;
    } refused[] = {
        {"act03", 1, "act03: closed"},         {"act04", 1, "act04: no such activity"},
        {"nope", 1, "nope: no such activity"}, {"act01", 40, "act01: level"},
        {"act01", 7, "act01: level"},
    };
    for (const auto& r : refused)
        EXPECT_TRUE(askAndLogged(*c, challenge(r.code, r.level), r.why)) << r.why;
    // A refusal must leave no trace: no battle was sent, and the challenge counter did not move.
    EXPECT_EQ(c->count<PlayBattleNotify>(), 0U);
    EXPECT_EQ(counter(*c, "$actclgtms"), 0);
}

TEST_F(ActivityFeatureTest, AChallengeIsATypedBattleThenTheCooldownOnlyMoneySkipsAndRestartsKeepIt)
{
    auto c = player("cid", 20, 15);
    // Both values are read before the challenge, because the checks below compare differences and
    // not fixed amounts.
    const std::int32_t sp = record("cid").sp;
    const std::int64_t bag = bagItems("cid");
    c->client.sendNetComamnd(challenge("act01", 20));
    ASSERT_TRUE(waitFor([&] { return c->count<ActivityChallengeAnswer>() == 1; }));
    // Checked right after the answer arrived, so the battle has to reach the client no later than
    // the answer does.
    ASSERT_EQ(c->count<PlayBattleNotify>(), 1U);
    const auto battle = c->last<PlayBattleNotify>();
    EXPECT_EQ(battle->battleType, 101U);
    ASSERT_NE(battle->rightTeam, nullptr);
    const auto answer = c->last<ActivityChallengeAnswer>();
    EXPECT_EQ(answer->activityCode, "act01");
    EXPECT_EQ(answer->atPlayerLevel, 20U);
    EXPECT_EQ(answer->isWin, battle->battleWin);
    // Stops the test on a loss, since the award and bag checks below rest on a win.
    ASSERT_TRUE(battle->battleWin) << "the demo's level-20 row is won at level 20";
    std::int64_t won = 0;
    for (const auto& [code, count] : battle->awardItemMap)
        won += count;
    // Without this an empty award would let the bag comparison pass with nothing gained.
    EXPECT_GT(won, 0);
    EXPECT_EQ(bagItems("cid"), bag + won) << "the bag gets what the result screen shows";
    ASSERT_TRUE(waitFor([&] { return counter(*c, "$actclgtms") == 1; }));
    EXPECT_EQ(cooldownMs(*c), 600 * 1000);
    EXPECT_EQ(record("cid").sp, sp - 5);

    // The cooldown runs: a plain challenge is refused, a paid one skips it for 10 money.
    now += 60;
    EXPECT_TRUE(askAndLogged(*c, challenge("act01", 20), "act01: cooldown"));
    EXPECT_EQ(record("cid").money, 15);
    c->client.sendNetComamnd(challenge("act01", 20, true));
    ASSERT_TRUE(waitFor([&] { return c->count<ActivityChallengeAnswer>() == 2; }));
    // The skip costs 10 of the 15, and the refused request before it cost nothing. The 5 left are
    // too few for the next skip.
    EXPECT_EQ(record("cid").money, 5);
    ASSERT_NE(c->last<PlayerMoneyChangeNotify>(), nullptr);
    EXPECT_EQ(c->last<PlayerMoneyChangeNotify>()->moneyChanged, -10);
    // Not enough money for another skip.
    now += 60;
    EXPECT_TRUE(askAndLogged(*c, challenge("act01", 20, true), "act01: money"));

    // A restart keeps the counters and the cooldown.
    c.reset();
    startWorld();
    auto again = player("cid", 20, 15);
    // Two challenges were fought and two refused, and refusals do not count.
    EXPECT_EQ(counter(*again, "$actclgtms"), 2);
    // The paid challenge started the cooldown afresh. It was fought 60 seconds before the restart,
    // so 540 seconds are left; counting from the first challenge, 120 seconds back, would give
    // 480.
    EXPECT_EQ(cooldownMs(*again), (600 - 60) * 1000);
}

TEST_F(ActivityFeatureTest, ChallengesRunOutAndOneMoreIsSoldOnlyWhileMissingAndWithinTheCap)
{
    auto c = player("dan", 20, 200);
    // Nothing missing yet: the day's three are all left.
    EXPECT_TRUE(askAndLogged(*c, std::make_shared<ActivityBuyTimesRequest>(), "purchase refused"));
    for (int i = 0; i < 3; ++i) {
        c->client.sendNetComamnd(challenge("act02", 1));
        ASSERT_TRUE(waitFor([&] { return c->count<ActivityChallengeAnswer>() == static_cast<std::size_t>(i + 1); }));
        // One second more than the cooldown, so the next request is judged by the number of
        // challenges and not by the wait. The whole test spends 6 * 601 = 3606 seconds this way,
        // from 22:13:20 to 23:13:26, and so stays within one day.
        now += 601;
    }
    EXPECT_TRUE(askAndLogged(*c, challenge("act02", 1), "no challenge left"));
    // The price depends on how many were bought that day. Starting from 200 the money goes to 180,
    // 140 and 60.
    const std::int32_t prices[] = {20, 40, 80};
    std::int32_t money = 200;
    for (std::int32_t i = 0; i < 3; ++i) {
        c->client.sendNetComamnd(std::make_shared<ActivityBuyTimesRequest>());
        ASSERT_TRUE(waitFor([&] { return counter(*c, "$actbuytms") == i + 1; }));
        money -= prices[i];
        EXPECT_EQ(record("dan").money, money);
        // Each purchase is spent before the next, so a challenge is missing again.
        c->client.sendNetComamnd(challenge("act02", 1));
        // A purchase does not lower the counter of fought challenges, which goes on from 3 to 4, 5
        // and 6.
        ASSERT_TRUE(waitFor([&] { return counter(*c, "$actclgtms") == 4 + i; }));
        now += 601;
    }
    // A challenge is missing again, so what refuses this purchase is the cap of three a day, and
    // the 60 money must stay untouched.
    EXPECT_TRUE(askAndLogged(*c, std::make_shared<ActivityBuyTimesRequest>(), "purchase refused")) << "past the list";
    EXPECT_EQ(record("dan").money, money);

    // A new day grants the day's challenges again.
    now += 24 * 3600;
    // The counters are reset by the world's own timed work, so the loop has to run after the clock
    // has moved to the next day.
    loop.advance(1000);
    ASSERT_TRUE(waitFor([&] { return counter(*c, "$actclgtms") == 0 && counter(*c, "$actbuytms") == 0; }));
}

} // namespace
