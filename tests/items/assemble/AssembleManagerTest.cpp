/*
 * Loads a small JSON rule table into AssembleManager and checks both the lookups by rule id and
 * the verdict on whether a rule can be carried out. SetUp gives the player exactly what rule 1
 * costs. The manager takes currencies from the global player record and material counts from a
 * callback over the fixture's map, so a case changes those two and asks again.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "base/JSONUtil.h"
#include "game/player/LocalPlayerManager.h"
#include "items/assemble/AssembleManager.h"
#include "net/messages/login/player.h"
#include "net/messages/records/player.h"
#include "tests/game/TestRunContext.h"
#include "tests/items/ItemsTestSupport.h"

namespace kv::items {
namespace {

using testkit::parse;

// The ids cover a plain number, text read as a number, a repeat, a value too wide for 16 bits,
// malformed text, a fraction and zero. Only rule 1 sets level, materials and base items, so the
// requirement checks lean on it.
constexpr const char* kRules = R"([
    {"ruleIndex": 1, "targetItems": {"b": 1}, "mainTargetItem": "x", "materials": {"m1": 2, "m2": 1},
     "baseItems": {"a": 1, "z": 0}, "costGold": 100, "costCoin": 5, "mercLevel": 3, "baseChance": 0.5},
    {"ruleIndex": 2, "targetItems": {"p": 1, "q": 2}, "mainTargetItem": "q", "costGold": 0},
    {"ruleIndex": "7", "targetItems": {"s": 1}},
    {"ruleIndex": 2, "targetItems": {"later": 1}, "mercLevel": 0},
    {"ruleIndex": 40000, "targetItems": {"wide": 1}},
    {"ruleIndex": "7x", "targetItems": {"bad": 1}},
    {"ruleIndex": 3.5, "targetItems": {"half": 1}},
    {"ruleIndex": 0, "targetItems": {"zero": 1}}])";

class AssembleManagerTest : public ::testing::Test {
protected:
    // The run's game context and player, fresh for each case.
    game::test::TestRunContext m_runContext;

    void SetUp() override
    {
        kv::game::test::enterWorld([&](net::messages::LocalPlayerInfo& info) {
            info.playerId = "p1";
            info.gold = 100;
            info.money = 5;
            info.coin = 0;
        });
        // This document dies when SetUp returns, yet the cases query the rules afterwards, so the
        // manager must not depend on it once initConfig is done.
        const auto table = parse(kRules);
        rules.initConfig(&table);
    }
    net::messages::LocalPlayerInfo& player() { return *game::LocalPlayerManager::localPlayerInfo(); }

    std::map<std::string, std::int32_t> bag{{"m1", 2}, {"m2", 1}};
    // Reads the map at call time, so assigning a new bag changes the next answer without
    // rebuilding the manager; a code not in the map counts as 0.
    AssembleManager rules{[this](std::string_view code) {
        const auto it = bag.find(std::string(code));
        return it == bag.end() ? 0 : it->second;
    }};
};

TEST_F(AssembleManagerTest, LooksRulesUpByTheirIdWithTheLaterOfTwoAndKeysInTableOrder)
{
    EXPECT_EQ(rules.ruleCount(), 4u); // 1, 2, 7 and 0; the wide, textual and fractional ids are left out
    ASSERT_NE(rules.getTargetItems(2), nullptr);
    EXPECT_EQ(*rules.getTargetItems(2), std::vector<std::string>{"later"});
    ASSERT_NE(rules.getTargetItems(7), nullptr);
    EXPECT_EQ(*rules.getTargetItems(7), std::vector<std::string>{"s"});
    EXPECT_NE(rules.getConfig(0), nullptr);
    // 40000 - 65536 is -25536, which is what 40000 becomes when cut to 16 signed bits; no rule may
    // turn up there.
    EXPECT_EQ(rules.getConfig(40000 - 65536), nullptr);
    EXPECT_EQ(*rules.getBassItems(1), (std::vector<std::string>{"a", "z"}));
    EXPECT_EQ(*rules.getMaterialItems(1), (std::vector<std::string>{"m1", "m2"}));
    // A known rule without such items gives an empty list, whereas the lists asked of unknown rule
    // 99 below are null.
    EXPECT_TRUE(rules.getAddedItems(1)->empty());
    EXPECT_EQ(rules.getMaterialItemNum(1, "m1"), 2);
    EXPECT_EQ(rules.getTargetItemNum(1, "nope"), 0);
    EXPECT_EQ(rules.getBassItemNum(1, "z"), 0);
    EXPECT_EQ(rules.getMainTargetItem(1), "x");
    EXPECT_DOUBLE_EQ(rules.getBaseChance(1), 0.5);
    EXPECT_EQ(rules.getCostGold(99), 0);
    EXPECT_EQ(rules.getConfig(99), nullptr);
    EXPECT_EQ(rules.getTargetItems(99), nullptr);
    EXPECT_EQ(rules.getMaterialItems(99), nullptr);
}

TEST_F(AssembleManagerTest, ATableThatIsNoArrayLeavesNoRule)
{
    const auto object = parse(R"({"ruleIndex": 1})");
    rules.initConfig(&object);
    EXPECT_EQ(rules.ruleCount(), 0u);
    // Level 10 exceeds the required 3, the currencies suffice and materials are skipped, so the
    // absent rule is the only reason left to refuse.
    EXPECT_FALSE(rules.assembleRuleCanbe(1, false, nullptr, 10));
    rules.initConfig(nullptr);
    EXPECT_EQ(rules.getConfig(1), nullptr);
}

TEST_F(AssembleManagerTest, CanbeChecksCurrenciesLevelAndMaterialsInOrder)
{
    struct Case {
        const char* what;
        std::int32_t gold, money, coin, merLv;
        bool checkMaterials;
        std::vector<std::string> has;
        std::map<std::string, std::int32_t> bag;
        bool expected;
    };
    const std::vector<Case> cases = {
        {"everything exactly enough", 100, 5, 0, 3, true, {}, {{"m1", 2}, {"m2", 1}}, true},
        {"one gold short", 99, 5, 0, 3, true, {}, {{"m1", 2}, {"m2", 1}}, false},
        {"one money short, coin plenty", 100, 4, 999, 3, true, {}, {{"m1", 2}, {"m2", 1}}, false},
        {"hero level below", 100, 5, 0, 2, true, {}, {{"m1", 2}, {"m2", 1}}, false},
        {"no hero level given", 100, 5, 0, 0, true, {}, {{"m1", 2}, {"m2", 1}}, false},
        {"materials not checked", 100, 5, 0, 3, false, {}, {}, true},
        {"a material short", 100, 5, 0, 3, true, {}, {{"m1", 1}, {"m2", 1}}, false},
        {"the short material is had", 100, 5, 0, 3, true, {"m1"}, {{"m2", 1}}, true},
        {"the other still counted", 100, 5, 0, 3, true, {"m1"}, {}, false},
    };
    for (const Case& c : cases) {
        player().gold = c.gold;
        player().money = c.money;
        player().coin = c.coin;
        bag = c.bag;
        // A null list stands for nothing already had. With m1 in the list, an empty m1 stack is
        // accepted, but m2 still has to come from the bag.
        const AssembleManager::Codes* has = c.has.empty() ? nullptr : &c.has;
        EXPECT_EQ(rules.assembleRuleCanbe(1, c.checkMaterials, has, c.merLv), c.expected) << c.what;
    }
    player().gold = 0;
    EXPECT_TRUE(rules.assembleRuleCanbe(2)) << "a free rule without materials or level";
    EXPECT_FALSE(rules.assembleRuleCanbe(99)) << "no such rule";
    // Has to come last, because player() dereferences this record.
    game::LocalPlayerManager::clearLocalPlayerInfo();
    EXPECT_FALSE(rules.assembleRuleCanbe(2)) << "no player record";
}

} // namespace
} // namespace kv::items
