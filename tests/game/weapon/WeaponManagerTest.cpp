/*
 * Checks the weapon table's lookups against a small table of two weapons. The fixture hands the
 * manager a callback that finds item rows by code and then feeds it the table, so that a lookup
 * can join both sources: the weapon's row lists its equips, and the item's row gives their rank
 * and weapon. The cases ask for levels between, below and above the listed ones and for ids that
 * no row has.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "base/JSONUtil.h"
#include "game/weapon/WeaponManager.h"
#include "tests/support/TestJson.h"

namespace kv::game {
namespace {

using kv::test::json;

// Two weapons in reverse weaponNumber order; "eqX" has no item row.
constexpr std::string_view kTable = R"([
    {"weaponId": "JuFu", "weaponNumber": 2, "roleModel": "jf", "upgradeGold": [],
     "weaponEquip": [{"itemCode": "eqJ", "fragmentItemCode": {}}]},
    {"weaponId": "DaJian", "weaponNumber": 1, "roleModel": "dj", "upgradeGold": [100, 200, 300],
     "healthInitValue": "50", "healthUpRate": 1000, "defInitValue": 7,
     "weaponLevelItem": {"1": "w1", "10": "w10", "5": "w5"},
     "skills": [{"skillCode": "s1", "upgradeAtLevel": [1, 20, 40]}, {"skillCode": "s2"}],
     "weaponEquip": [{"itemCode": "eqA", "fragmentItemCode": {"f1": 3}}, {"itemCode": "eqB"}, {"itemCode": "eqX"}]}
])";

struct WeaponManagerTest : ::testing::Test {
    rapidjson::Document items = json(R"({"eqA": {"rank": 2, "properties": {"weaponId": "DaJian"}},
        "eqB": {"rank": 3, "properties": {"weaponId": "DaJian"}}, "eqJ": {"rank": 2, "properties": {"weaponId": "JuFu"}}})");
    // The callback reads items at call time, so items is declared before table: members are built
    // in order and destroyed in reverse. An unknown code answers null, which makes "eqX" an equip
    // without a rank or a weapon.
    WeaponManager table{[this](std::string_view code) -> const base::JsonValue* {
        const auto it = items.FindMember(std::string(code).c_str());
        return it == items.MemberEnd() ? nullptr : &it->value;
    }};
    void SetUp() override
    {
        const auto doc = json(kTable);
        table.initConfig(&doc); // the table keeps its own copy
    }
};

TEST_F(WeaponManagerTest, LevelItemsSkillsGoldAndModels)
{
    struct Case {
        std::int32_t level;
        std::optional<std::string> item;
    };
    // The item is the one under the greatest key not above the level, compared as numbers: 7 lies
    // between "5" and "10" and gives w5, 0 is below all three keys, and 99 stays at w10.
    for (const Case& c : {Case{7, "w5"}, Case{0, std::nullopt}, Case{10, "w10"}, Case{99, "w10"}, Case{1, "w1"}})
        EXPECT_EQ(table.getWeaponLevelItemCode("DaJian", c.level), c.item) << c.level;
    EXPECT_EQ(table.getWeaponLevelItemCode("nope", 7), std::nullopt);

    // The skill level is the number of entries in [1, 20, 40] that the level has reached, so 39
    // has two and 40 has three.
    const std::map<std::int32_t, std::int32_t> skillLevels = {{0, 0}, {1, 1}, {39, 2}, {40, 3}, {90, 3}};
    for (const auto& [level, skill] : skillLevels)
        EXPECT_EQ(table.getWeaponSkillLevel("DaJian", "s1", level), skill) << level;
    EXPECT_EQ(table.getWeaponLv("DaJian", "s1"), 1);
    EXPECT_EQ(table.getWeaponLv("DaJian", "s2"), -1); // no levels: unlocked nowhere
    EXPECT_EQ(table.getWeaponSkillLevel("DaJian", "s2", 50), 0);

    // Level n pays entry n - 1, and levels past the end keep the last price, so 9 reads 300. Level
    // 0 costs nothing.
    const std::map<std::int32_t, std::int32_t> golds = {{1, 100}, {2, 200}, {3, 300}, {9, 300}, {0, 0}};
    for (const auto& [level, gold] : golds)
        EXPECT_EQ(table.getWeaponUpgradeGold("DaJian", level), gold) << level;
    EXPECT_EQ(table.getWeaponUpgradeGold("JuFu", 3), 0);

    EXPECT_EQ(table.getWeaponRoleModelId("DaJian", 1), "dj1");
    EXPECT_EQ(table.getWeaponRoleModelId("nope", 1), std::nullopt);
    EXPECT_EQ(table.getWeaponFirthItemCode("DaJian"), "eqA");
    EXPECT_EQ(table.getWeaponEquipToWeaponId("eqB"), "DaJian");
    EXPECT_EQ(table.getWeaponEquipToWeaponId("eqX"), std::nullopt);
    ASSERT_NE(table.getWeaponEquipConfig("eqA"), nullptr);
    EXPECT_EQ(base::JSONUtil::getInt(table.getWeaponEquipConfig("eqA"), {"fragmentItemCode", "f1"}), 3);
}

TEST_F(WeaponManagerTest, AttributesFollowTheCurveInDoublePrecision)
{
    // The initial value is given as the string "50" and still counts as a number: 50 plus the rate
    // 1000 times 0.046 makes 96.
    EXPECT_EQ(table.getWeaponAttrValue("DaJian", 10, "health"), 96);
    // 0.24 + 0.216 is a hair below 0.456 in doubles: the truncation gives 505.
    EXPECT_EQ(table.getWeaponAttrValue("DaJian", 60, "health"), 505);
    EXPECT_EQ(table.getWeaponAttrValue("DaJian", 10, "def"), 0); // no rate
    EXPECT_EQ(table.getWeaponAttrValue("nope", 10, "health"), 0);
}

TEST_F(WeaponManagerTest, RowsAreInWeaponNumberOrderAndRankListsAreFresh)
{
    ASSERT_EQ(table.weaponArray().size(), 2u);
    EXPECT_EQ(base::JSONUtil::getStr(table.weaponArray()[0], {"weaponId"}), "DaJian");

    auto rank2 = table.getWeaponEquipsByRank(2);
    ASSERT_TRUE(rank2);
    ASSERT_EQ(rank2->size(), 2u);
    EXPECT_EQ(base::JSONUtil::getStr((*rank2)[0], {"itemCode"}), "eqJ"); // file order
    // Reversing the returned list must not reach the manager's own: the next call still begins
    // with eqJ, as JuFu is first in the file.
    std::reverse(rank2->begin(), rank2->end());
    EXPECT_EQ(base::JSONUtil::getStr((*table.getWeaponEquipsByRank(2))[0], {"itemCode"}), "eqJ");
    EXPECT_EQ(table.getWeaponEquipsByRank(9), std::nullopt);
    // An equip without an item row is the weapon's, in no rank.
    EXPECT_EQ(table.getWeaponEquipsByWeaponId("DaJian")->size(), 3u);
}

TEST(WeaponManager, NoTableAnswersNoRow)
{
    WeaponManager table;
    table.initConfig(nullptr);
    EXPECT_TRUE(table.weaponArray().empty());
    EXPECT_EQ(table.getConfig("DaJian"), nullptr);
    EXPECT_EQ(table.getWeaponEquipsByRank(1), std::nullopt);
}

} // namespace
} // namespace kv::game
