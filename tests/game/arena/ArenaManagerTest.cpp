/*
 * Drives the arena model as the server and the content would: configuration from JSON, period
 * counters from the player, and message and rank notifications. It then reads back the challenges
 * left, prices, rewards, kept messages, ranks and the conditions the model registers. The model
 * reaches the counters and conditions through the current run and player, so the fixture builds
 * those first.
 */
#include <gtest/gtest.h>

#include "base/JSONUtil.h"
#include "game/RunContext.h"
#include "game/arena/ArenaManager.h"
#include "game/player/ConditionManager.h"
#include "game/player/LocalPlayer.h"
#include "game/player/PeriodCounterManager.h"
#include "net/messages/map/arena.h"
#include "tests/game/TestRunContext.h"
#include "tests/support/TestRun.h"
#include "ui/text/DiversityManager.h"

namespace kv::game {
namespace {

using namespace net::messages;

PeriodCounterManager::ItemPtr counter(std::string_view flag, std::uint32_t timing)
{
    auto item = std::make_shared<PeriodCounterManager::Item>();
    item->itemFlag = std::string(flag);
    item->numOfTiming = timing;
    return item;
}

std::shared_ptr<WarMsg> msg(std::uint32_t type, std::int32_t atTime)
{
    auto m = std::make_shared<WarMsg>();
    m->msgType = type;
    m->atTime = atTime;
    return m;
}

// Members are built in the order written and dropped in reverse, so the model goes before the
// player, and the player before the run.
class ArenaManagerTest : public ::testing::Test {
protected:
    kv::test::UiRun m_run;
    // The run the player and the model are reached through.
    RunContext context;
    // The player whose counters the model reads.
    LocalPlayer player;
    void SetUp() override
    {
        auto pack = std::make_shared<rapidjson::Document>();
        // The placeholder _%0_ takes the number the condition asks for; the last case compares the
        // finished sentence.
        base::JSONUtil::parse(*pack, R"({"Condition": {"arenaTimesGE": "需要 _%0_ 次"}})");
        ui::DiversityManager::init(pack);
    }
    void configure(const char* json)
    {
        // The document ends with this call, so initConfig has to take over whatever the later
        // reads use.
        rapidjson::Document doc;
        base::JSONUtil::parse(doc, json);
        model.initConfig(&doc);
    }
    void counters(std::uint32_t bought, std::uint32_t granted, std::uint32_t used)
    {
        using Flag = SystemCounterFlag;
        PeriodCounterManager::setCounterMap({counter(Flag::BUY_ARENA_COUNT, bought),
                                             counter(Flag::ARENA_COUNT_INACT, granted),
                                             counter(Flag::ARENA_COUNT, used)});
    }
    ArenaManager model;
};

// The sum is 5 base + 2 bought + 1 granted - used: 8 used leaves 0 and 9 used leaves -1, as the
// result is not held at zero.
TEST_F(ArenaManagerTest, ChallengesLeftCountBaseBoughtAndGrantedAgainstUsed)
{
    configure(R"({"challengeNum": 5})");
    counters(2, 1, 8);
    EXPECT_EQ(model.getArenaLeftTimes(), 0);
    counters(2, 1, 9);
    EXPECT_EQ(model.getArenaLeftTimes(), -1);
}

// Buying prices are indexed from 0 and the last one holds beyond the list, so index 7 costs 50.
// Rewards are indexed from 1 and do not hold: 0 and 3 lie outside the two entries and give 0.
TEST_F(ArenaManagerTest, PricesAndRewardsByIndexWithTheLastPriceHoldingAndMissingListsFree)
{
    configure(R"({"buyNumCost": [10, 20, 50], "gainGolds": [300, 200], "gainCoins": [30, 20]})");
    EXPECT_EQ(model.getBuyNumCost(0), 10);
    EXPECT_EQ(model.getBuyNumCost(2), 50);
    EXPECT_EQ(model.getBuyNumCost(7), 50);
    EXPECT_EQ(model.getGainGoldsByfixed(1), 300);
    EXPECT_EQ(model.getGainGoldsByfixed(0), 0);
    EXPECT_EQ(model.getGainGoldsByfixed(3), 0);
    EXPECT_EQ(model.getGainCoinByfixed(2), 20);
    EXPECT_EQ(model.getGainExpsByfixed(1), 0);
    // An empty configuration replaces the earlier one: the prices from before are gone, not kept
    // as defaults.
    configure(R"({})");
    EXPECT_EQ(model.getBuyNumCost(0), 0);
    EXPECT_EQ(model.getBuyNumCost(3), 0);
}

// Messages 1 to 5 are kept with the latest of them in front, giving 5, 4, 3, 2, 1; messages 6 and
// 7 are dropped although they came last.
TEST_F(ArenaManagerTest, SevenMessagesKeepTheFirstFiveFifthFirst)
{
    PlayerArenaMsgNotify notify;
    for (std::int32_t i = 1; i <= 7; ++i)
        notify.arenaMsgs.push_back(msg(WarMsgType::SELF_WIN, i));
    model.onArenaMsg(notify);
    ASSERT_EQ(model.msgList().size(), 5u);
    EXPECT_EQ(model.msgList().front()->atTime, 5);
    EXPECT_EQ(model.msgList().back()->atTime, 1);
}

TEST_F(ArenaManagerTest, ANewFirstPlaceChangeReplacesTheKeptOne)
{
    PlayerArenaMsgNotify first;
    first.arenaMsgs = {msg(WarMsgType::ARENA_FIRST_CHANGE, 10), msg(WarMsgType::SELF_FAIL, 11)};
    model.onArenaMsg(first);
    PlayerArenaMsgNotify second;
    second.arenaMsgs = {msg(WarMsgType::ARENA_FIRST_CHANGE, 20)};
    model.onArenaMsg(second);
    std::vector<std::int32_t> firsts;
    for (const auto& m : model.msgList())
        if (m->msgType == WarMsgType::ARENA_FIRST_CHANGE)
            firsts.push_back(m->atTime);
    EXPECT_EQ(firsts, std::vector<std::int32_t>{20});
    // Left are the new first-place change (20) and the failure from the first batch (11); only the
    // change (10) was replaced.
    EXPECT_EQ(model.msgList().size(), 2u);
}

TEST_F(ArenaManagerTest, TheFirstRankSetsLastRankALaterOneOnlyTheCurrent)
{
    PlayerArenaRankNotify rank;
    rank.arenaRanking = 40;
    // An award ranking of 0 counts as none, and awardRank() then answers 40; once 7 is given, it
    // answers 7.
    rank.arenaAwardRanking = 0;
    model.onArenaRank(rank);
    EXPECT_EQ(model.nowRank, 40);
    EXPECT_EQ(model.lastRank, 40);
    EXPECT_EQ(model.awardRank(), 40);
    rank.arenaRanking = 12;
    rank.arenaAwardRanking = 7;
    model.onArenaRank(rank);
    EXPECT_EQ(model.nowRank, 12);
    EXPECT_EQ(model.lastRank, 40);
    EXPECT_EQ(model.awardRank(), 7);
    // The next account starts from nothing of this one.
    model.clear();
    // With the ranks back at 0, the next rank notification can count as a first one again.
    EXPECT_EQ(model.nowRank, 0);
    EXPECT_EQ(model.lastRank, 0);
    EXPECT_TRUE(model.msgList().empty());
}

TEST_F(ArenaManagerTest, TheTimesConditionFailsWithItsTextWhenNoneAreLeft)
{
    configure(R"({"challengeNum": 5})");
    // All 5 challenges are used, so 0 are left: "at least 1" fails and "at most 1" holds.
    counters(0, 0, 5);
    // Has to come before the checks by name, which find a result only for a registered condition.
    model.regCondition();
    rapidjson::Document one;
    base::JSONUtil::parse(one, "1");
    const auto ge = ConditionManager::checkCondition("arenaTimesGE", one);
    ASSERT_TRUE(ge.has_value());
    EXPECT_FALSE(ge->result);
    EXPECT_EQ(ge->failDetail, "需要 1 次");
    const auto le = ConditionManager::checkCondition("arenaTimesLE", one);
    ASSERT_TRUE(le.has_value());
    EXPECT_TRUE(le->result);
    // Called directly, past the registry: a name the function does not know fails without a text.
    const ConditionResult other = model.arenaConditionFun("arenaTimesXX", one);
    EXPECT_FALSE(other.result);
    EXPECT_TRUE(other.failDetail.empty());
}

} // namespace
} // namespace kv::game
