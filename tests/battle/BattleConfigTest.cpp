/*
 * Feeds small JSON tables to the class-wide battle, buff and monster configuration and checks the
 * lookups, including missing keys, malformed rows and repeated loads. The lookups are static
 * calls, but their data lives in a BattleTables object, which has to exist before initConfig and
 * for as long as answers are expected. The fixture supplies one per test; the last test manages
 * its own to show what happens before, between and after such objects.
 */
#include "battle/config/BattleConfig.h"

#include <gtest/gtest.h>

#include "base/JSONUtil.h"
#include "battle/config/BattleTables.h"
#include "battle/config/BattleTypeEnum.h"
#include "battle/config/BuffManager.h"
#include "battle/config/MonsterManager.h"

namespace kv::battle {
namespace {

// Uses EXPECT and not ASSERT because a fatal gtest assertion can't be used in a function that
// returns a value. After a parse error the test therefore runs on with the broken document.
rapidjson::Document parse(const char* json)
{
    rapidjson::Document doc;
    EXPECT_EQ(base::JSONUtil::parse(doc, json), "") << json;
    return doc;
}

class BattleConfigTest : public ::testing::Test {
protected:
    // The run's battle tables, fresh for each case.
    BattleTables tables;
};

TEST_F(BattleConfigTest, MapListsByLevel)
{
    // A level gets the list of the lowest key that is not below it: 11 skips "10" and takes "20",
    // and 41 lies past the last key, so its list is empty. The keys are out of order on purpose,
    // so the answer can't depend on their position. "007" must not be chosen, or level 1 would
    // answer "z".
    auto cfg = parse(R"({"battleMap":{"40":["c"],"10":["a1","a2"],"20":["b"],"007":["z"]}})");
    BattleConfig::initConfig(&cfg);
    const std::pair<int, std::vector<std::string>> cases[] = {
        {1, {"a1", "a2"}}, {10, {"a1", "a2"}}, {11, {"b"}}, {20, {"b"}}, {21, {"c"}}, {40, {"c"}}, {41, {}},
    };
    for (const auto& [level, list] : cases)
        EXPECT_EQ(BattleConfig::getBattleMapListByLevel(level), list) << level;
}

TEST_F(BattleConfigTest, HitGoldCoins)
{
    // The row with the highest "hit" not above the count decides, whatever the row order: 19
    // reaches 10 but not 20 and gives 2 coins, and 4 reaches no row and gives 0.
    auto cfg =
        parse(R"({"battleHitGold":[{"hit":20,"goldThrow":3},{"hit":5,"goldThrow":1},{"hit":10,"goldThrow":2}]})");
    BattleConfig::initConfig(&cfg);
    const std::pair<int, int> cases[] = {{0, 0}, {4, 0}, {5, 1}, {9, 1}, {10, 2}, {19, 2}, {20, 3}, {500, 3}};
    for (const auto& [hit, coins] : cases)
        EXPECT_EQ(BattleConfig::getHitGoldCount(hit), coins) << hit;
    // A second initConfig replaces the first: with the earlier rows still in force, 50 hits would
    // give 3 coins and not 0.
    auto none = parse("{}");
    BattleConfig::initConfig(&none);
    EXPECT_EQ(BattleConfig::getHitGoldCount(50), 0);
    EXPECT_TRUE(BattleConfig::getBattleMapListByLevel(1).empty());
    EXPECT_TRUE(BattleConfig::checkFixBattleTarget(1, false));
}

TEST_F(BattleConfigTest, CampaignTypes)
{
    // Every value from 0 to 255 is tried, so a type wrongly added to the set fails as surely as
    // one left out.
    for (int type = 0; type < 256; ++type) {
        const bool expected = type == 12 || type == 18 || type == 21 || type == 23 || type == 25;
        EXPECT_EQ(BattleTypeEnum::isActMapBattle(type), expected) << type;
    }
    EXPECT_FALSE(BattleTypeEnum::movableAddOrRemoveBattleType(25));
    EXPECT_TRUE(BattleTypeEnum::movableAddOrRemoveBattleType(103));
}

TEST_F(BattleConfigTest, ConfiguredBattlesMergeByIdTheLaterWinning)
{
    // The bare 7 is not an object and has to be passed over without losing the rows around it. The
    // second load changes "a" from 1 to 3 and leaves "b" at 2, so loads add up here, unlike
    // initConfig of BattleConfig.
    auto first = parse(R"([{"battleID":"a","gold":1},{"battleID":"b","gold":2},7])");
    auto second = parse(R"([{"battleID":"a","gold":3}])");
    BattleConfig::initBattleInfoConfig(&first);
    BattleConfig::initBattleInfoConfig(&second);
    EXPECT_EQ((*BattleConfig::getBattleInfoConfig("a"))["gold"].GetInt(), 3);
    EXPECT_EQ((*BattleConfig::getBattleInfoConfig("b"))["gold"].GetInt(), 2);
    EXPECT_EQ(BattleConfig::getBattleInfoConfig("c"), nullptr);
}

TEST_F(BattleConfigTest, BuffTableMergesAndTheLaterRowWins)
{
    // The null row must not stop the load, and buff 8 has to survive a second table that doesn't
    // mention it.
    auto first = parse(R"([{"buffId":7,"iconRes":"old"},{"buffId":8},null])");
    auto second = parse(R"([{"buffId":7,"iconRes":"new"}])");
    BuffManager::initConfig(&first);
    BuffManager::initConfig(&second);
    EXPECT_STREQ((*BuffManager::getBuffConfig(7))["iconRes"].GetString(), "new");
    EXPECT_NE(BuffManager::getBuffConfig(8), nullptr);
    EXPECT_EQ(BuffManager::getBuffConfig(9), nullptr);
}

TEST_F(BattleConfigTest, MonsterTableSkipsRowsWithoutCode)
{
    // A later row replaces the earlier one as a whole, not field by field: the second "wolf" has
    // no monsterScale, so the scale is 0 and not the 3.5 of the first. A scale that is no number,
    // such as false for "bat", also reads as 0. Rows with a missing or empty code are left out, so
    // looking up "" finds nothing.
    auto rows = parse(R"([null,{"modelId":"x"},{"monsterCode":"","modelId":"y"},
        {"monsterCode":"wolf","modelId":"m1","monsterScale":3.5},{"monsterCode":"wolf","modelId":"m2"},
        {"monsterCode":"bat","modelId":"m3","monsterScale":false}])");
    MonsterManager::initConfig(&rows);
    EXPECT_EQ(MonsterManager::getMonsterModelId("wolf"), "m2");
    EXPECT_EQ(MonsterManager::getMonsterScale("wolf"), 0);
    EXPECT_EQ(MonsterManager::getMonsterScale("bat"), 0);
    EXPECT_EQ(MonsterManager::getMonsterModelId("none"), "");
    EXPECT_EQ(MonsterManager::getMonsterConfig("none"), nullptr);
    EXPECT_EQ(MonsterManager::getMonsterModelId(""), "");
}

// The tables go with their run: the class-wide calls then answer nothing and keep nothing handed to them, and
// the next run's tables start empty.
TEST(BattleTablesOfARun, GoWithTheRunAndTheNextRunStartsEmpty)
{
    // The documents are declared outside the inner block so that they outlive the tables filled
    // from them and can be offered again once those tables are gone.
    auto monsters = parse(R"([{"monsterCode":"wolf","modelId":"m2"}])");
    auto buffs = parse(R"([{"buffId":7}])");
    auto config = parse(R"({"battleHitGold":[{"hit":1,"goldThrow":2}],
        "fixBattleTarget":[{"battleTimes":1,"battleCondition":{"unknownCondition":1}}]})");
    {
        // This test is a plain TEST because the fixture's own tables would live until the end of
        // the case. Here they must go at the closing brace of the block.
        BattleTables tables;
        MonsterManager::initConfig(&monsters);
        BuffManager::initConfig(&buffs);
        BattleConfig::initConfig(&config);
        EXPECT_EQ(MonsterManager::getMonsterModelId("wolf"), "m2");
        EXPECT_NE(BuffManager::getBuffConfig(7), nullptr);
        EXPECT_EQ(BattleConfig::getHitGoldCount(1), 2);
    }
    // With no tables in place these loads must be dropped without harm. The checks after "next" is
    // created show that they were not kept back for the next run either.
    MonsterManager::initConfig(&monsters);
    BattleConfig::initConfig(&config);
    EXPECT_EQ(MonsterManager::getMonsterConfig("wolf"), nullptr);
    EXPECT_EQ(BuffManager::getBuffConfig(7), nullptr);
    EXPECT_EQ(BattleConfig::battleConfig(), nullptr);
    EXPECT_EQ(BattleConfig::getHitGoldCount(1), 0);
    EXPECT_TRUE(BattleConfig::checkFixBattleTarget(1, false)) << "no target without a configuration";
    BattleTables next;
    EXPECT_EQ(MonsterManager::getMonsterConfig("wolf"), nullptr);
    EXPECT_EQ(BattleConfig::battleConfig(), nullptr);
}

} // namespace
} // namespace kv::battle
