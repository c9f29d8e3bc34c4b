/*
 * Checks the VIP rules on small JSON tables: which products get listed, how descriptions and order
 * ids read, where the arrow markers point, and what a gift or the next level comes to. The rules
 * are called directly, with no window or environment between them and the case. A level table
 * holds level n in row n - 1. Whether a gift is on offer is decided by the "open" condition, which
 * the fixture registers before each case and the table builder writes into every row.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "base/JSONUtil.h"
#include "events/EventServices.h"
#include "events/vip/VipRules.h"
#include "game/player/ConditionManager.h"
#include "tests/support/FeatureRun.h"
#include "tests/support/TestJson.h"

namespace kv::events {
namespace {

using kv::test::json;

// Rows whose gift condition is "open": false closes a level's gift (a condition the test registers).
class VipRulesTest : public ::testing::Test {
protected:
    // The run whose tables the case fills.
    kv::test::FeatureRun<events::EventServices> m_caseRun;

    void SetUp() override
    {
        // Passes for a JSON true and nothing else; a value that is not a bool fails before GetBool
        // is reached, since rapidjson asserts on a wrong type.
        game::ConditionManager::regConditionFunction("open", [](const std::string&, const base::JsonValue& v) {
            return game::ConditionResult(v.IsBool() && v.GetBool(), "closed");
        });
    }

    // Ten levels; the gifts of the levels listed are on offer.
    static rapidjson::Document rows(const std::set<int>& open)
    {
        // Level n asks for n * 100 of paidMoney, so level 1 needs 100 and level 10 needs 1000. A
        // level left out of the set still has its condition, with false in it.
        std::string text = "[";
        for (int level = 1; level <= 10; ++level) {
            text += std::string(level > 1 ? "," : "") + "{\"paidMoney\":" + std::to_string(level * 100) +
                    ",\"vipGiftCondition\":{\"open\":" + (open.contains(level) ? "true" : "false") + "}}";
        }
        return json(text + "]");
    }
};

TEST_F(VipRulesTest, OnlyProductsWithFinitePositivePriceAndAmountAreListed)
{
    struct Case {
        const char* record;
        bool monthCards;
        bool listed;
    };
    // "1e999" is a well-formed number too large for a double, so it fails as not finite. An empty
    // coin is refused just like a missing one. The same actType 30 product appears twice to show
    // that only the month card switch decides it, and the bare string "6" is refused because it is
    // no object.
    const Case cases[] = {
        {R"({"price":"6","coin":"60"})", false, true},
        {R"({"price":"NaN","coin":"60"})", false, false},
        {R"({"price":"abc","coin":"60"})", false, false},
        {R"({"price":"0","coin":"60"})", false, false},
        {R"({"price":"-6","coin":"60"})", false, false},
        {R"({"price":"1e999","coin":"60"})", false, false},
        {R"({"price":"6","coin":""})", false, false},
        {R"({"price":"6"})", false, false},
        {R"({"price":"25","coin":"250","actType":30})", false, false},
        {R"({"price":"25","coin":"250","actType":30})", true, true},
        {R"("6")", true, false},
    };
    for (const Case& c : cases) {
        const rapidjson::Document product = json(c.record);
        std::string why;
        EXPECT_EQ(VipRules::listable(product, c.monthCards, &why), c.listed) << c.record << " " << why;
    }
}

TEST_F(VipRulesTest, TheDescriptionFollowsThePurchasesWithTheBonusListClamped)
{
    const rapidjson::Document product =
        json(R"({"describe":"first _%0_ extra","describe1":"again _%0_ and _%0_","backList":[60,30,10]})");
    // With no purchases the "describe" text takes backList[0]. After n purchases "describe1" takes
    // backList[n], held at the last entry: 1 gives 30, 2 gives 10, and 7 gives 10 as well. Only
    // the first mark in a text is replaced.
    EXPECT_EQ(VipRules::describe(product, 0), "first 60 extra");
    EXPECT_EQ(VipRules::describe(product, 1), "again 30 and _%0_");
    EXPECT_EQ(VipRules::describe(product, 2), "again 10 and _%0_");
    EXPECT_EQ(VipRules::describe(product, 7), "again 10 and _%0_");
    EXPECT_EQ(VipRules::describe(json(R"({"describe1":"plain","backList":[1]})"), 3), "plain");
    // An empty bonus list leaves the mark in the text.
    EXPECT_EQ(VipRules::describe(json(R"({"describe1":"keep _%0_","backList":[]})"), 3), "keep _%0_");
    // After a purchase a missing "describe1" gives an empty text; there is no falling back to
    // "describe".
    EXPECT_EQ(VipRules::describe(json(R"({"describe":"d"})"), 1), "");
    // For a month card the number is the days left: 0 picks the buying text, and 3 picks the other
    // one with 3 put in.
    const rapidjson::Document card = json(R"({"describe":"buy","describe1":"_%0_ days left"})");
    EXPECT_EQ(VipRules::monthCardDescribe(card, 0), "buy");
    EXPECT_EQ(VipRules::monthCardDescribe(card, 3), "3 days left");
}

TEST_F(VipRulesTest, OrdersCarryTheShortestPriceAndUniqueTradeIds)
{
    EXPECT_EQ(VipRules::billTitle(6), "6RMB");
    EXPECT_EQ(VipRules::billTitle(0.5), "0.5RMB");
    // The draw is written as eight lower-case hex digits padded with zeros, so 0x1a2b ends the id
    // as 00001a2b.
    const std::string a = VipRules::makeTradeId("1", "alice", 1700000000123, 0x1a2b);
    EXPECT_EQ(a, "1_alice_1700000000123_00001a2b");
    // The same millisecond, another draw: another id.
    EXPECT_NE(a, VipRules::makeTradeId("1", "alice", 1700000000123, 0x1a2c));
}

TEST_F(VipRulesTest, ArrowMarkersPointToFetchableGiftsOnEachSide)
{
    const rapidjson::Document levels = rows({2, 5});
    struct Case {
        std::int32_t vipLevel;
        std::int32_t shown;
        bool left;
        bool right;
    };
    // A marker looks only past the shown level, and no further than the player's VIP level. With
    // gifts at 2 and 5, {5, 2} has nothing on the left because 2 is the shown level itself, and
    // {3, 3} has nothing on the right because 5 is not reached yet.
    const Case cases[] = {
        {5, 3, true, true},  {5, 5, true, false},  {5, 1, false, true},   {5, 2, false, true},
        {3, 3, true, false}, {0, 3, false, false}, {10, 10, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.vipLevel) + "/" + std::to_string(c.shown));
        EXPECT_EQ(VipRules::leftMarker(&levels, c.vipLevel, c.shown), c.left);
        EXPECT_EQ(VipRules::rightMarker(&levels, c.vipLevel, c.shown), c.right);
    }
    // The player's own level counts here: VIP 2 reaches the gift at 2, VIP 1 does not. A null
    // table has no gifts.
    EXPECT_TRUE(VipRules::anyFetchable(&levels, 2));
    EXPECT_FALSE(VipRules::anyFetchable(&levels, 1));
    EXPECT_FALSE(VipRules::anyFetchable(nullptr, 10));
}

TEST_F(VipRulesTest, AGiftCountsAllItsItemsAndALevelWithoutOneCountsNone)
{
    // The cost is stored as a negative addMoney and comes back positive. Of the six items, the one
    // with an empty code and the one with count 0 are dropped, and "4" is read as a number, which
    // leaves a, b, c and d in table order.
    const rapidjson::Document levels = json(R"([
        {"vipGiftMacro":{"addMoney":-300,"receiveItems":{"a":1,"":5,"b":2,"c":3,"d":"4","e":0}}},
        {"paidMoney":50}])");
    EXPECT_EQ(VipRules::giftMoney(&levels, 1), 300);
    const auto items = VipRules::giftItems(&levels, 1);
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0], (std::pair<std::string, std::int32_t>{"a", 1}));
    EXPECT_EQ(items[3], (std::pair<std::string, std::int32_t>{"d", 4}));
    EXPECT_TRUE(VipRules::giftItems(&levels, 2).empty());
    EXPECT_EQ(VipRules::giftMoney(&levels, 2), 0);
    // Level 3 lies past the two rows and costs 0, the same as level 2, which has a row but no
    // gift.
    EXPECT_EQ(VipRules::giftMoney(&levels, 3), 0);
}

TEST_F(VipRulesTest, TheNextLevelsNeedAndTheBar)
{
    const rapidjson::Document levels = rows({});
    EXPECT_EQ(VipRules::coinNeed(&levels, 0), 100); // VIP 0 counts toward level 1
    EXPECT_EQ(VipRules::coinNeed(&levels, 9), 1000);
    EXPECT_EQ(VipRules::coinNeed(&levels, 10), 0); // past the last row
    EXPECT_EQ(VipRules::progress(50, 100), 50);
    // 99.9 percent is cut down, not rounded, so the bar cannot read full before the need is met.
    EXPECT_EQ(VipRules::progress(999, 1000), 99);
    // A need of 0, as after the last level, gives 0 in place of a division by zero.
    EXPECT_EQ(VipRules::progress(60, 0), 0);
    // The result is not capped at 100.
    EXPECT_EQ(VipRules::progress(250, 100), 250);
}

} // namespace
} // namespace kv::events
