/*
 * Runs a world and its clients in one process and checks launch events and lottery spins by
 * comparing what a client receives with the stored record, the bag and the world's log. A test
 * enters a role through player(), which returns after the entry's counter lists have arrived, then
 * sends requests with claim(), view() or spin(). Refused requests bring no answer, so those
 * helpers can wait on the log instead. Persistence is tested by dropping the client, calling
 * startWorld() and entering again, with the clock moved forward first where a later day is needed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>

#include <rapidjson/document.h>

#include "base/DateUtil.h"
#include "net/messages/bag/playerBag.h"
#include "net/messages/login/player.h"
#include "net/messages/mail/vars.h"
#include "net/messages/shop/lottery.h"
#include "net/messages/shop/openServer.h"
#include "server/features/LotteryFeature.h"
#include "server/features/OpenServerFeature.h"
#include "tests/server/WorldFeatureFixture.h"

using namespace kv;
using namespace kv::net::messages;
using kv::world::LotteryFeature;
using kv::world::test::WorldFeatureFixture;
using kv::world::test::WorldTestClient;

namespace {

// The day's spins the world last told the client (other features send counters of their own).
std::uint32_t spinsToday(const WorldTestClient& c)
{
    // Newest message first, so an older count cannot hide the current one. A counter list without
    // the lottery's item is passed over and the search goes on to the one before it.
    for (auto it = c.received.rbegin(); it != c.received.rend(); ++it) {
        if (auto counters = std::dynamic_pointer_cast<PlayerCounterCheckNotify>(*it)) {
            for (const auto& item : counters->counterItems)
                if (item && item->itemFlag == LotteryFeature::COUNTER)
                    return item->numOfDay;
        }
    }
    // Zero also stands for a count that was never sent, so a test that needs proof of a
    // notification should expect a higher number.
    return 0;
}

// The world's side of the server-launch events and the lottery, over the protocol, against the demo content.
class LaunchFeaturesTest : public WorldFeatureFixture {
protected:
    // Serves both first entry and return. The optional callback edits the player's record for this
    // entry, which is how tests set level or money before the world acts on them.
    std::unique_ptr<WorldTestClient> player(const std::string& user,
                                            const std::function<void(LocalPlayerInfo&)>& record = {})
    {
        auto c =
            client<ActivityContentCheckNotify, ActivityFetchAnswer, PlayerDynamicVarChangeNotify, ViewLotteryAnwer,
                   GetLotteryAnwer, PlayerCounterCheckNotify, PlayerAttributeCheckNotify, PlayerMoneyChangeNotify>();
        // A role name is passed only while the account has no role on server 1; after a restart
        // the name is empty and the stored role is entered.
        enter<ActivityContentCheckNotify>(*c, user, state->roleOf(user, "1") ? "" : user, record);
        // The entry's own counter list, then the lottery's count.
        EXPECT_TRUE(waitFor([&] { return c->count<PlayerCounterCheckNotify>() >= 2; })) << user;
        return c;
    }

    // Gives the event codes as a set, so their order in the content does not matter. Content that
    // does not parse, or has no activityList, gives an empty set and fails the comparison in the
    // test instead of crashing here.
    static std::set<std::string> codes(const std::string& content)
    {
        rapidjson::Document doc;
        doc.Parse(content.c_str());
        std::set<std::string> out;
        if (doc.IsObject() && doc.HasMember("activityList"))
            for (const auto& a : doc["activityList"].GetArray())
                out.insert(a["activityCode"].GetString());
        return out;
    }

    // Sends a claim and waits for the world's log line about it.
    std::string claim(WorldTestClient& c, const std::string& code, std::uint32_t index)
    {
        // The log's length is taken before sending, so the line of an earlier claim cannot be
        // mistaken for this one's.
        const std::size_t before = log.size();
        auto request = std::make_shared<ActivityFetchRequest>();
        request->activityCode = code;
        request->activityIndex = index;
        c.client.sendNetComamnd(request);
        std::string line;
        EXPECT_TRUE(waitFor([&] {
            for (std::size_t i = before; i < log.size(); ++i)
                if (log[i].find("event claim") != std::string::npos) {
                    line = log[i];
                    return true;
                }
            return false;
        }));
        // One more turn of the loop after the log line, before the caller looks at the bag and at
        // the answers received. If the wait ran out, the returned line is empty and matches no
        // outcome.
        loop.poll();
        return line;
    }

    // Pass answered as false for a spin the world should refuse: waiting for an answer would then
    // run into the timeout, so the next log line ends the wait and the result is null.
    std::shared_ptr<GetLotteryAnwer> spin(WorldTestClient& c, std::uint32_t index, bool answered = true)
    {
        auto request = std::make_shared<GetLotteryReq>();
        request->getLotteryIndex = index;
        if (answered)
            return ask<GetLotteryAnwer>(c, request);
        const std::size_t before = log.size();
        c.client.sendNetComamnd(request);
        EXPECT_TRUE(waitFor([&] { return log.size() > before; }));
        loop.poll();
        return nullptr;
    }

    std::shared_ptr<ViewLotteryAnwer> view(WorldTestClient& c, std::uint32_t index)
    {
        auto request = std::make_shared<ViewLotteryReq>();
        request->viewLotteryIndex = index;
        return ask<ViewLotteryAnwer>(c, request);
    }
};

TEST_F(LaunchFeaturesTest, TheEventsAreDatedFromTheOpeningDayAndEndWithTheirWindows)
{
    auto first = player("opener");
    const std::string content = first->last<ActivityContentCheckNotify>()->content;
    EXPECT_EQ(codes(content), (std::set<std::string>{"101", "102", "103", "firstGift"}));
    // Whole division drops the time of day, and the day number times 86400000 is that day's start
    // in milliseconds: day 3 gives 259200000. The tilde in the searched text pins this date to the
    // start of the range, not its end.
    const std::int64_t day = kServerTime / 86400;
    const std::string opening = base::DateUtil::getFormatTime(day * 86400000.0, "YYYY-MM-DD");
    EXPECT_NE(content.find("\"dateLimit\":\"" + opening + " 00:00:00~"), std::string::npos) << content;
    first.reset();
    // A week later the seven-day events are over for everybody, a new player too: the opening day stays.
    now += 7 * 86400;
    startWorld();
    auto late = player("late");
    EXPECT_EQ(codes(late->last<ActivityContentCheckNotify>()->content), (std::set<std::string>{"firstGift"}));
}

TEST_F(LaunchFeaturesTest, ARowIsPaidOnceWhenItsConditionHoldsOnTheWorldsRecords)
{
    // Level 5 meets the first two rows of event 101 (levels 1 and 5) and misses the third (level
    // 10).
    auto c = player("claimer", [](LocalPlayerInfo& info) { info.level = 5; });
    const std::int64_t items = bagItems("claimer");
    struct Case {
        const char* what;
        std::string code;
        std::uint32_t index;
        const char* outcome;
        std::int64_t gained;
    };
    // The order matters, since each claim runs on the state left by the one before. The expected
    // gain over the starting bag goes 9, 9, 16, 16, 16, 16, 18, 18, 18, so a refusal that still
    // paid something shows at its own row.
    const Case cases[] = {
        {"level 1 reached", "101", 0, "paid", 5 + 3 + 1},
        {"the same row again", "101", 0, "already claimed", 0},
        {"level 5 reached", "101", 1, "paid", 5 + 2},
        {"level 10 not reached", "101", 2, "condition", 0},
        {"a row that does not exist", "101", 40, "no such row", 0},
        {"an event that does not exist", "999", 0, "no such running event", 0},
        {"first day logged in", "102", 0, "paid", 2},
        {"second day not yet", "102", 1, "condition", 0},
        {"nothing spent yet", "103", 0, "condition", 0},
    };
    std::int64_t expected = items;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_NE(claim(*c, k.code, k.index).find(k.outcome), std::string::npos);
        expected += k.gained;
        EXPECT_EQ(bagItems("claimer"), expected);
    }
    // Three rows were paid and three answers came; the six refusals are seen in the log alone.
    EXPECT_EQ(c->count<ActivityFetchAnswer>(), 3u);
    const std::int32_t* done = c->last<PlayerDynamicVarChangeNotify>()->intVars.find("$osDone102_0");
    ASSERT_TRUE(done);
    // A restart keeps the claims: the marks come with the entry and the row stays paid.
    c.reset();
    startWorld();
    c = player("claimer");
    EXPECT_NE(claim(*c, "101", 0).find("already claimed"), std::string::npos);
    // Entry may bring several variable messages, so each one is searched for the mark of the level
    // 5 row.
    bool marked = false;
    for (const auto& cmd : c->received)
        if (auto vars = std::dynamic_pointer_cast<PlayerDynamicVarChangeNotify>(cmd))
            marked = marked || vars->intVars.find("$osDone101_1");
    EXPECT_TRUE(marked);
}

TEST_F(LaunchFeaturesTest, BracketsPairTheirLevelWithTheirOwnPrices)
{
    const auto table = LotteryFeature::loadTable(world::test::demoContent());
    ASSERT_EQ(table.size(), 3u);
    // A bracket's level is its upper bound, inclusive: 20 still falls in bracket 20 and 21 moves
    // to 40. Levels above the last bound stay in the last bracket, so 99 gives 60.
    for (const auto& [level, bracket] :
         {std::pair{1, 20}, std::pair{20, 20}, std::pair{21, 40}, std::pair{60, 60}, std::pair{99, 60}}) {
        SCOPED_TRACE(level);
        EXPECT_EQ(LotteryFeature::bracketOf(table, level)->level, bracket);
    }
    // The price is picked by the number of spins already made that day, and the last price repeats
    // once the list runs out: 9 spins made still cost 50.
    LotteryFeature::Entry entry;
    entry.coinCost = {10, 20, 50};
    for (const auto& [spins, price] : {std::pair{0, 10}, std::pair{1, 20}, std::pair{2, 50}, std::pair{9, 50}})
        EXPECT_EQ(LotteryFeature::coinCost(entry, spins), price) << spins;
}

TEST_F(LaunchFeaturesTest, ASpinChargesByTheDaysCountPaysItsTargetsAndPointsAndSurvivesARestart)
{
    // 75 pays for the first two spins (10 and 20) and leaves 45, just short of the third at 50.
    auto c = player("spinner", [](LocalPlayerInfo& info) {
        info.level = 10;
        info.money = 75;
    });
    const auto shown = view(*c, 0);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->baseItems.size(), 6u);
    EXPECT_EQ(std::set<std::string>(shown->baseItems.begin(), shown->baseItems.end()).size(), 6u) << "distinct";
    EXPECT_EQ(view(*c, 0)->baseItems, shown->baseItems) << "kept until the spin";
    const std::int64_t items = bagItems("spinner");
    const auto got = spin(*c, 0);
    ASSERT_TRUE(got);
    ASSERT_EQ(got->baseItems.size(), 3u);
    for (const std::string& target : got->baseItems)
        EXPECT_NE(std::find(shown->baseItems.begin(), shown->baseItems.end(), target), shown->baseItems.end());
    // A lower bound, because a target may pay more than one piece.
    EXPECT_GE(bagItems("spinner"), items + 3);
    EXPECT_EQ(record("spinner").money, 65);
    EXPECT_EQ(record("spinner").lotteryIntegral, 5);
    EXPECT_EQ(spinsToday(*c), 1u);
    spin(*c, 0);
    EXPECT_EQ(record("spinner").money, 45) << "the second spin of the day costs 20";
    spin(*c, 0, false);
    EXPECT_EQ(record("spinner").money, 45) << "50 is more than the player has";
    EXPECT_EQ(record("spinner").lotteryIntegral, 10);
    c.reset();
    startWorld();
    // The purse is refilled so that the price tells the count: the third spin leaves 50, while a
    // count lost in the restart would charge 10 and leave 90.
    c = player("spinner", [](LocalPlayerInfo& info) { info.money = 100; });
    EXPECT_EQ(spinsToday(*c), 2u);
    spin(*c, 0);
    EXPECT_EQ(record("spinner").money, 50) << "the day's third spin";
    // A new day starts the count again.
    c.reset();
    now += 86400;
    startWorld();
    c = player("spinner", [](LocalPlayerInfo& info) { info.money = 100; });
    spin(*c, 0);
    EXPECT_EQ(record("spinner").money, 90);
}

TEST_F(LaunchFeaturesTest, TwoAccountsDrawTheirOwnViews)
{
    auto a = player("alpha");
    auto b = player("beta");
    const auto viewA = view(*a, 0);
    const auto viewB = view(*b, 0);
    ASSERT_TRUE(viewA && viewB);
    // Each view is asked for again after the other account has drawn, so a view shared between
    // accounts would show up as a change. The two views are not compared with each other, since
    // chance could make them equal.
    EXPECT_EQ(view(*a, 0)->baseItems, viewA->baseItems);
    EXPECT_EQ(view(*b, 0)->baseItems, viewB->baseItems);
    // A level the bracket does not have is no view at all.
    auto request = std::make_shared<ViewLotteryReq>();
    request->viewLotteryIndex = 7;
    const std::size_t before = a->count<ViewLotteryAnwer>();
    // The refusal sends nothing to the client, so a new log line is the sign that the request was
    // handled and the answer count can be compared.
    const std::size_t logged = log.size();
    a->client.sendNetComamnd(request);
    EXPECT_TRUE(waitFor([&] { return log.size() > logged; }));
    EXPECT_EQ(a->count<ViewLotteryAnwer>(), before);
}

} // namespace
