/*
 * Checks the model behind the gold and premium draw boxes: free draws left, the text of the next
 * guaranteed tier, prices, named conditions and which box an answer belongs to. The fixture loads
 * a small price table and text pack, then connects a stub that says whether a box is free. Tests
 * feed server answers and counters by hand and read the results. Requests and answers are matched
 * by order, so the sequence of calls matters in the last case.
 */
#include <gtest/gtest.h>

#include <memory>

#include "base/JSONUtil.h"
#include "game/RunContext.h"
#include "game/item/GemManager.h"
#include "game/player/ConditionManager.h"
#include "game/player/LocalPlayer.h"
#include "game/player/PeriodCounterManager.h"
#include "net/messages/bag/gem.h"
#include "tests/support/TestJson.h"
#include "tests/support/TestRun.h"
#include "ui/text/DiversityManager.h"

namespace kv::game {
namespace {

using net::messages::BuyGemAnswer;

using kv::test::json;

// Stands in for the draw panels. The model asks it at the time of each check, so a test can flip a
// flag between two calls.
struct Panels : GemFreeDraws {
    bool gold = false;
    bool gem = false;
    bool isGoldFree() const override { return gold; }
    bool isGemFree() const override { return gem; }
};

class GemManagerTest : public ::testing::Test {
protected:
    // The run the player and the model are reached through.
    RunContext context;
    // The player whose counters the model reads.
    LocalPlayer player;
    void SetUp() override
    {
        // In the free-box texts _%0_ is filled with the "need" or "not" word, depending on which
        // state the condition asked for.
        auto pack = std::make_shared<rapidjson::Document>(json(
            R"({"Condition": {"need": "NEED", "not": "NOT", "goldBoxIsFree": "gold _%0_ free",
                "gemBoxIsFree": "gem _%0_ free"}})"));
        // The text pack must be in place before a failing condition builds its detail.
        ui::DiversityManager::init(pack);
        // Tiers out of order, one with an empty text that qualifies first.
        const auto table = json(R"({"goldConfig": {"goldNum": 100, "tenGoldNum": 900, "freeTimes": 3,
            "anonConfig": [{"times": 30, "txtHtml": "t30 $number$"}, {"times": 5, "txtHtml": ""},
                           {"times": 10, "txtHtml": "t10 $number$ and $number$"}]},
            "gemConfig": {"gemNum": 20, "tengemNum": 180}, "needTipsCode": ["yb1", 7]})");
        manager.initConfig(&table);
        manager.setFreeDraws(&panels);
    }
    kv::test::UiRun m_run;
    // An answer that tells only how many free draws are used, leaving the other fields at their
    // defaults.
    static BuyGemAnswer answer(std::uint32_t used)
    {
        BuyGemAnswer a;
        a.usedFreeTimes = used;
        return a;
    }
    // The same figure as it arrives through the period counters, found by its flag.
    static PeriodCounterManager::ItemPtr counter(std::uint32_t used)
    {
        auto item = std::make_shared<PeriodCounterManager::Item>();
        item->itemFlag = std::string(SystemCounterFlag::USED_FREE_GEM_TIMES);
        item->numOfTiming = used;
        return item;
    }

    GemManager manager;
    Panels panels;
};

TEST_F(GemManagerTest, FreeGoldDrawsFollowTheLaterOfAnswerAndCounter)
{
    // The table allows 3, but until an answer or a counter has told how many are used, none is
    // offered.
    EXPECT_EQ(manager.freeGoldTimes(), 0);
    EXPECT_FALSE(manager.isDayFreeTimes());
    manager.onBuyGemAnswer(answer(1));
    // Allowed less used: 3 - 1 = 2.
    EXPECT_EQ(manager.freeGoldTimes(), 2);
    EXPECT_TRUE(manager.isDayFreeTimes());
    manager.onBuyGemAnswer(answer(3));
    EXPECT_EQ(manager.freeGoldTimes(), 0);
    EXPECT_FALSE(manager.isDayFreeTimes());

    // The counter is set first and the notification then makes the model read it. Its 0 replaces
    // the 3 of the last answer, which gives 3 - 0 = 3 again.
    PeriodCounterManager::setCounterMap({counter(0)});
    manager.onPlayerCountCheckNotify();
    EXPECT_EQ(manager.freeGoldTimes(), 3);
    manager.onBuyGemAnswer(answer(2));
    EXPECT_EQ(manager.freeGoldTimes(), 1);
    // More used than allowed goes below zero and is not free.
    manager.onBuyGemAnswer(answer(5));
    EXPECT_EQ(manager.freeGoldTimes(), -2);
    EXPECT_FALSE(manager.isDayFreeTimes());
}

TEST_F(GemManagerTest, TierTextTakesTheFirstQualifyingTierWithText)
{
    const auto& tiers = manager.goldAnonConfigSortArray();
    ASSERT_EQ(tiers.size(), 3u);
    // The table lists 30, 5, 10. The order must be ascending, because tierText takes the first
    // tier that fits.
    EXPECT_EQ(tiers[0].times, 5);
    EXPECT_EQ(tiers[1].times, 10);
    EXPECT_EQ(tiers[2].times, 30);
    // A tier fits when its times is at least d, and the number shown is times - d + 1. For d = 7
    // the tier of 10 gives 10 - 7 + 1 = 4; for d = 11 it no longer fits and the tier of 30 gives
    // 20. Past the last tier the text is empty. Only the first $number$ of a text is replaced.
    const struct {
        std::int32_t d;
        const char* text;
    } cases[] = {
        {0, "t10 11 and $number$"}, // the tier of 5 has no text
        {7, "t10 4 and $number$"},  {10, "t10 1 and $number$"}, {11, "t30 20"}, {30, "t30 1"}, {31, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GemManager::tierText(tiers, c.d), c.text) << c.d;
    // The gem part of the table has no tiers, which gives an empty list and an empty text.
    EXPECT_TRUE(manager.gemAnonConfigSortArray().empty());
    EXPECT_EQ(GemManager::tierText(manager.gemAnonConfigSortArray(), 0), "");
}

TEST_F(GemManagerTest, PricesAndTipsComeFromTheTable)
{
    EXPECT_EQ(manager.price(GemManager::GOLD, false), 100);
    EXPECT_EQ(manager.price(GemManager::GOLD, true), 900);
    EXPECT_EQ(manager.price(GemManager::PREMIUM, false), 20);
    EXPECT_EQ(manager.price(GemManager::PREMIUM, true), 180);
    EXPECT_TRUE(manager.isNeedTips("yb1"));
    // The table holds the number 7, and it is matched by its text form.
    EXPECT_TRUE(manager.isNeedTips("7"));
    EXPECT_FALSE(manager.isNeedTips("yb2"));
    // A manager that was given no table answers with zeros and no tips.
    GemManager empty;
    EXPECT_EQ(empty.price(GemManager::GOLD, true), 0);
    EXPECT_EQ(empty.freeTimes(), 0);
    EXPECT_FALSE(empty.isNeedTips("yb1"));
}

TEST_F(GemManagerTest, NamedConditionsAnswerFromThePanels)
{
    const auto yes = json("true");
    const auto no = json("false");
    // The value says which state is wanted. The gold box is not free, so wanting true fails with
    // the "need" word, and wanting false passes with no detail.
    ConditionResult r = manager.checkCondition("goldBoxIsFree", yes);
    EXPECT_FALSE(r.result);
    EXPECT_EQ(r.failDetail, "gold NEED free");
    r = manager.checkCondition("goldBoxIsFree", no);
    EXPECT_TRUE(r.result);
    EXPECT_EQ(r.failDetail, "");
    panels.gem = true;
    EXPECT_TRUE(manager.checkCondition("gemBoxIsFree", yes).result);
    r = manager.checkCondition("gemBoxIsFree", no);
    EXPECT_FALSE(r.result);
    EXPECT_EQ(r.failDetail, "gem NOT free");
    // A name the model does not know fails without a text.
    r = manager.checkCondition("somethingElse", yes);
    EXPECT_FALSE(r.result);
    EXPECT_EQ(r.failDetail, "");
}

TEST_F(GemManagerTest, TheAnswerCarriesTheBoxOfItsRequest)
{
    EXPECT_FALSE(manager.boxStateKnown());
    // The entry's state answers no request.
    manager.onBuyGemAnswer(answer(0));
    EXPECT_TRUE(manager.boxStateKnown());
    // With no request waiting, the answer counts as the gold box's.
    EXPECT_EQ(manager.answeredBox(), GemManager::GOLD);
    // Making a request also records its box for the answer to come, and a premium one raises the
    // flag.
    const auto premium = manager.makeRequest(GemManager::PREMIUM, 1, true);
    EXPECT_EQ(premium->buyType, 1u);
    EXPECT_TRUE(premium->isFree);
    EXPECT_TRUE(manager.isSpendsMoney());
    const auto gold = manager.makeRequest(GemManager::GOLD, 10, false);
    EXPECT_EQ(gold->buyTimes, 10u);
    // The gold box clears the premium flag when it sends.
    EXPECT_FALSE(manager.isSpendsMoney());
    // Answers arrive in the order of the requests, whatever the flag says now.
    manager.onBuyGemAnswer(answer(0));
    // The premium request was made first, so its box comes back first, although the flag has been
    // down since the gold request.
    EXPECT_EQ(manager.answeredBox(), GemManager::PREMIUM);
    manager.onBuyGemAnswer(answer(0));
    EXPECT_EQ(manager.answeredBox(), GemManager::GOLD);
    manager.clearAll();
    EXPECT_FALSE(manager.boxStateKnown());
}

} // namespace
} // namespace kv::game
