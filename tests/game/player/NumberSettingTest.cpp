/*
 * Checks the numbers that NumberSetting answers from one JSON table. A case loads a small inline
 * table, or the demo world's file, then calls static getters and compares the results with values
 * worked out by hand. Some answers also depend on the local player's VIP level and level, so those
 * cases first pass a hand-built enter-world answer to LocalPlayerManager. Neither the table nor
 * the record is an argument of the getters, so the order of load, enter and read decides what they
 * return.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game/player/LocalPlayerManager.h"
#include "game/player/NumberSetting.h"
#include "net/messages/login/player.h"
#include "net/messages/records/player.h"
#include "tests/game/TestRunContext.h"
#include "tests/support/TestSupport.h"

namespace kv::game {
namespace {

class NumberSettingTest : public ::testing::Test {
protected:
    // The run's game context and player, fresh for each case.
    game::test::TestRunContext m_runContext;

    // ASSERT_EQ needs a function returning void, and on failure it leaves only load itself. A case
    // given a malformed table therefore carries on to its own expectations without the new
    // settings.
    static void load(const char* json)
    {
        // doc is destroyed when load returns, but the getters are called after that, so init has
        // to keep what it needs beyond the call.
        rapidjson::Document doc;
        ASSERT_EQ(base::JSONUtil::parse(doc, json), "");
        NumberSetting::init(&doc);
    }
    // Makes a player record current through the same entry point as a server answer, with no
    // connection. Fields not set here keep their defaults. Another call puts a new VIP level and
    // level in force, which lets one case step through several rows.
    static void enterWithVip(std::uint32_t vipLevel, std::uint32_t level = 1)
    {
        auto answer = std::make_shared<net::messages::EnterWorldAnswer>();
        answer->playerInfo = std::make_shared<net::messages::LocalPlayerInfo>();
        answer->playerInfo->vipLevel = vipLevel;
        answer->playerInfo->level = level;
        LocalPlayerManager::onPlayerEnterWorld(*answer);
    }
};

TEST_F(NumberSettingTest, BeforeInitEverythingIsNeutral)
{
    // Without a table these numbers read 0 and these objects read null, while friendPresentSp and
    // the equip absorb rate fall back to 1.
    EXPECT_EQ(NumberSetting::maxRoleLevel(), 0);
    EXPECT_EQ(NumberSetting::getExpByLevel(1), 0);
    EXPECT_EQ(NumberSetting::getBuyCostGold(0), 0);
    EXPECT_EQ(NumberSetting::configObj(), nullptr);
    EXPECT_EQ(NumberSetting::spConfig(), nullptr);
    EXPECT_EQ(NumberSetting::curVipLevelObj(), nullptr);
    EXPECT_EQ(NumberSetting::friendPresentSp(), 1);
    EXPECT_EQ(NumberSetting::getEquipAbsorbExpRate(), 1.0);
    // A null document is accepted and leaves the settings unloaded.
    NumberSetting::init(nullptr);
    EXPECT_EQ(NumberSetting::configObj(), nullptr);
}

TEST_F(NumberSettingTest, TableReads)
{
    // The lists are short so that one step past the end is easy to reach. Opening bag cells 20 to
    // 23 includes both ends and repeats the last price: 5 + 10 + 10 + 10 = 35. A range that starts
    // below bagInitOpen or runs backwards costs 0. The match count is the length of
    // buyMatchSpCostGold, here 2, and the clear count is 4 from i1, not the 9 of i2.
    load(R"({
        "levelExp": {"maxRoleLevel": 3, "roleLevelUpExp": [10, 20, 30]},
        "spSetting": {"buyCostGold": [10, 20, 50], "maxBuyTimes": 3, "buyMatchSpCostGold": [1, 2],
                      "buySpMacro": {"receiveItems": {"i1": 4, "i2": 9}}},
        "bagSetting": {"bagInitOpen": 20, "openBagCost": [5, 10]},
        "weaponSetting": {"slotUpGolds": [100, 200, 300, 400]},
        "vipSetting": {"vipLevelArray": [{"addSpBuyTime": 1}, {"addSpBuyTime": 2}]},
        "mercenarySetting": {"mercenaryLevelUpExp": [7, 8], "equipAssembleMinLv": 5},
        "equipmentRankSetting": [{"rank": 1, "name": "a"}, {"rank": "2", "name": "b"}],
        "expLibs": {"L": [1, 2, 4]},
        "goldLibs": {"G": [3]},
        "skillBaseDamage": [0, 6],
        "attrPoint": {"playerMaxAttrCoes": 1000, "weaponMaxAttrCoes": 500}
    })");
    // got is filled in while the array is built, so the getters have already run before the first
    // comparison. what names the row in a failure message.
    struct Case {
        const char* what;
        std::int32_t got;
        std::int32_t want;
    };
    // Index base and overrun differ by getter. Role levels, slots, mercenary levels and skill
    // levels count from 1, while buy counts and library indexes count from 0. Past the end, buy
    // costs, slots and libraries repeat the last entry (buy 7 gives 50), role and skill levels
    // give 0, and mercenary levels give the largest int32, also for level 0. A library total adds
    // the first n entries: 1 + 2 + 4 = 7 for n = 3.
    const Case cases[] = {
        {"exp 0", NumberSetting::getExpByLevel(0), 0},
        {"exp 3", NumberSetting::getExpByLevel(3), 30},
        {"exp 4", NumberSetting::getExpByLevel(4), 0},
        {"buy 0", NumberSetting::getBuyCostGold(0), 10},
        {"buy 2", NumberSetting::getBuyCostGold(2), 50},
        {"buy 7", NumberSetting::getBuyCostGold(7), 50},
        {"buy -1", NumberSetting::getBuyCostGold(-1), 0},
        {"recycle", NumberSetting::getRecycleCostGold(0), 0},
        {"match times", NumberSetting::maxMatchSpBuyTimes(), 2},
        {"clear items", NumberSetting::getClearItemCount(), 4},
        {"bag init", NumberSetting::bagInitOpen(), 20},
        {"bag 20-20", NumberSetting::getOpenBagCost(20, 20), 5},
        {"bag 20-23", NumberSetting::getOpenBagCost(20, 23), 35},
        {"bag 19-25", NumberSetting::getOpenBagCost(19, 25), 0},
        {"bag 23-20", NumberSetting::getOpenBagCost(23, 20), 0},
        {"slot 1", NumberSetting::getSlotUpgradeGold(1), 100},
        {"slot 4", NumberSetting::getSlotUpgradeGold(4), 400},
        {"slot 9", NumberSetting::getSlotUpgradeGold(9), 400},
        {"slot 0", NumberSetting::getSlotUpgradeGold(0), 0},
        {"merc 0", NumberSetting::getMercenaryLevelUpExp(0), 2147483647},
        {"merc 2", NumberSetting::getMercenaryLevelUpExp(2), 8},
        {"merc 3", NumberSetting::getMercenaryLevelUpExp(3), 2147483647},
        {"explib 1", NumberSetting::getExpFromExpLib("L", 1), 2},
        {"explib 9", NumberSetting::getExpFromExpLib("L", 9), 4},
        {"explib none", NumberSetting::getExpFromExpLib("X", 1), 0},
        {"total 3", NumberSetting::getTotalExpFromExpLib("L", 3), 7},
        {"total 0", NumberSetting::getTotalExpFromExpLib("L", 0), 0},
        {"goldlib", NumberSetting::getGoldFromExpLib("G", 5), 3},
        {"skill 1", NumberSetting::getSkillBaseDamageByLv(1), 0},
        {"skill 2", NumberSetting::getSkillBaseDamageByLv(2), 6},
        {"skill 3", NumberSetting::getSkillBaseDamageByLv(3), 0},
        {"attr cap 10", NumberSetting::getPlayerMaxAttrValue(10), 46},
        {"weapon cap 10", NumberSetting::getWeaponMaxAttrValue(10), 23},
    };
    // EXPECT_EQ does not stop the loop, so one run reports each row that differs.
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.want) << c.what;
    // Rank 2 is stored as the string "2" and must still match the number. The null check is an
    // ASSERT because the next line reads the row.
    ASSERT_NE(NumberSetting::getAppellation(2), nullptr);
    EXPECT_EQ(base::JSONUtil::getStr(NumberSetting::getAppellation(2), {"name"}), "b");
    EXPECT_EQ(NumberSetting::getAppellation(3), nullptr);
}

TEST_F(NumberSettingTest, VipRowsFollowTheLocalPlayer)
{
    load(
        R"({"spSetting": {"maxBuyTimes": 3}, "vipSetting": {"vipLevelArray": [{"addSpBuyTime": 1}, {"addSpBuyTime": 2}]},
             "mercenarySetting": {"equipAssembleMinLv": 5}})");
    EXPECT_EQ(NumberSetting::maxSpBuyTimes(), 3); // no record yet: no row
    // VIP level 0 has no row either, so the base of 3 stands. The player's level 1 is below
    // equipAssembleMinLv.
    enterWithVip(0);
    EXPECT_EQ(NumberSetting::maxSpBuyTimes(), 3);
    EXPECT_FALSE(NumberSetting::isMercenaryUp());
    // VIP levels count rows from 1, so level 2 takes the second row: 3 + 2 = 5. Player level 5
    // equals equipAssembleMinLv, which is enough.
    enterWithVip(2, 5);
    EXPECT_EQ(NumberSetting::maxSpBuyTimes(), 5);
    EXPECT_TRUE(NumberSetting::isMercenaryUp());
    // Past the last row there is no row at all; the lookup does not fall back to the highest one,
    // as the cost lists do.
    enterWithVip(9);
    EXPECT_EQ(NumberSetting::curVipLevelObj(), nullptr);

    // The second table takes the place of the first. A base of 0 stays 0 even though the row for
    // VIP level 1 would add 4.
    load(R"({"spSetting": {"maxBuyTimes": 0}, "vipSetting": {"vipLevelArray": [{"addSpBuyTime": 4}]}})");
    enterWithVip(1);
    EXPECT_EQ(NumberSetting::maxSpBuyTimes(), 0);
}

TEST_F(NumberSettingTest, WithoutWeaponSettingsSlotsCostNothing)
{
    // openBagCost is absent as well, so cells 2 to 5 are a valid range with no price and cost 0.
    load(R"({"bagSetting": {"bagInitOpen": 2}})");
    EXPECT_EQ(NumberSetting::getSlotUpgradeGold(1), 0);
    EXPECT_EQ(NumberSetting::getOpenBagCost(2, 5), 0);
}

TEST_F(NumberSettingTest, TheDemoTableCarriesTheWholeVocabulary)
{
    // The path starts at the source directory, so the working directory does not matter. If the
    // file cannot be opened, text stays empty, which RapidJSON treats as a parse error, so the
    // ASSERT below is where that would show.
    std::ifstream in(kv::test::sourceDir() / "demo/world/content/config/numberSetting.inf", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    rapidjson::Document doc;
    ASSERT_EQ(base::JSONUtil::parse(doc, text.str()), "");
    NumberSetting::init(&doc);
    // Only the presence of a key is checked, not its type or value. A key dropped from the demo
    // table is reported by name.
    for (const char* key : {"levelExp",
                            "spSetting",
                            "expLibs",
                            "goldLibs",
                            "equipAbsorbExpRate",
                            "skillBaseDamage",
                            "skillUpGoldCost",
                            "attrPoint",
                            "vipSetting",
                            "bagSetting",
                            "weaponSetting",
                            "equipmentRankSetting",
                            "mercenarySetting",
                            "defaultLeaderCode",
                            "rankingSetting",
                            "forenoticeSetting",
                            "runningTextSetting",
                            "friendSetting",
                            "functionSwitch",
                            "coinToGoldSetting",
                            "clearSetting",
                            "robSetting",
                            "junctionSetting",
                            "defaultMatrix",
                            "functionAdvance",
                            "taskOpenLevel",
                            "battleSpeedLevel",
                            "equipUpgradeLevel",
                            "weaponUpgradeLevel",
                            "gemOpenLevel",
                            "activityOpenLevel",
                            "merAnalyzeOpenLevel",
                            "mercCopyOpenLevel",
                            "normalShopOpenLevel",
                            "expeditionOpenLevel",
                            "enterWorldPlot"})
        EXPECT_TRUE(NumberSetting::configObj()->HasMember(key)) << key;
    // The remaining checks tie the demo file to fixed numbers, so rebalancing it means updating
    // them too. Buy count 9 expects 50.
    EXPECT_EQ(NumberSetting::getPlayerMaxAttrValue(10), 46);
    EXPECT_EQ(NumberSetting::getExpByLevel(1), 100);
    EXPECT_EQ(NumberSetting::getBuyCostGold(9), 50);
    // The world opens 40 cells; the next two cost 50 and 60.
    EXPECT_EQ(NumberSetting::bagInitOpen(), 40);
    EXPECT_EQ(NumberSetting::getOpenBagCost(40, 41), 110);
    // The limit needs a player record, because the VIP row adds to the base from the table.
    enterWithVip(1);
    EXPECT_EQ(NumberSetting::maxSpBuyTimes(), 4);
}

} // namespace
} // namespace kv::game
