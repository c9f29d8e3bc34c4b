/*
 * Checks the rules of robbing weapon fragments, which are static functions: a case passes plain
 * values or message records and compares the answer. Many inputs sit on an edge, such as a missing
 * chance, an empty price list, a VIP level without a row or a null record. The record time also
 * depends on outside state, the zone offset set on the services.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <rapidjson/document.h>

#include "base/BaseServices.h"
#include "base/TimeZone.h"
#include "game/weapon/WeaponRobRules.h"

using namespace kv;
using kv::game::WeaponRobRules;
using net::messages::RemotePlayerInfo;
using net::messages::RobWeaponFragmentInfo;

namespace {

struct ChanceCase {
    std::int32_t level;
    bool robot;
    std::int32_t grade;
};

TEST(WeaponRobRulesTest, TheChanceGradesByTheLevelGapAndRobots)
{
    // A chance of 0.6 and a player of level 30.
    const ChanceCase cases[] = {{30, false, 3}, {32, false, 3}, {26, false, 1}, {26, true, 1}, {20, false, 0}};
    // A robot four levels below the player takes the chance of 0.6 down to 0.16, which still earns
    // grade 1, while ten levels below leaves grade 0.
    for (const auto& c : cases)
        EXPECT_EQ(WeaponRobRules::grade(WeaponRobRules::robChance(0.6, 30, c.level, c.robot)), c.grade)
            << c.level << (c.robot ? " robot" : "");
    EXPECT_NEAR(WeaponRobRules::robChance(0.6, 30, 26, true), 0.16, 1e-9);
    EXPECT_EQ(WeaponRobRules::grade(WeaponRobRules::robChance(std::nullopt, 30, 40, false)), 0);
    EXPECT_EQ(WeaponRobRules::grade(WeaponRobRules::robChance(std::nan(""), 30, 40, false)), 0);
}

TEST(WeaponRobRulesTest, BoothsShowTheFourLowestLevelsInOrder)
{
    std::vector<WeaponRobRules::Candidate> list;
    for (std::uint32_t level : {40u, 12u, 25u, 12u, 33u}) {
        auto c = std::make_shared<RemotePlayerInfo>();
        c->level = level;
        // The id is the position in the input, p0 to p4, so the two players of level 12 can be
        // told apart after sorting.
        c->playerId = "p" + std::to_string(list.size());
        list.push_back(c);
    }
    const auto booths = WeaponRobRules::booths(list);
    ASSERT_EQ(booths.size(), 4u);
    std::vector<std::uint32_t> levels;
    for (const auto& b : booths)
        levels.push_back(b->level);
    EXPECT_EQ(levels, (std::vector<std::uint32_t>{12, 12, 25, 33}));
    EXPECT_EQ(booths[0]->playerId, "p1") << "equal levels keep the list's order";
}

TEST(WeaponRobRulesTest, BuyCountsAndTheNextPrice)
{
    const std::vector<double> costs = {20, 50, 100};
    // One buy of three leaves "2/3" and the next price, costs[1] = 50. With all three used, the
    // price stays at the last entry instead of reading past the list.
    EXPECT_EQ(WeaponRobRules::buyTexts(1, costs).count, "2/3");
    EXPECT_EQ(WeaponRobRules::buyTexts(1, costs).price, "50");
    EXPECT_EQ(WeaponRobRules::buyTexts(3, costs).count, "0/3");
    EXPECT_EQ(WeaponRobRules::buyTexts(3, costs).price, "100");
    EXPECT_EQ(WeaponRobRules::buyTexts(0, {}).price, "");
}

TEST(WeaponRobRulesTest, AttemptsCapFromTheFreeTimesAndTheVipRow)
{
    rapidjson::Document none;
    none.Parse(R"({"vipSetting": {"vipLevelArray": [{"addRobRefreshTime": 1}, {"addRobRefreshTime": 2}]}})");
    EXPECT_EQ(WeaponRobRules::maxAttempts(&none, 0), 8);
    // VIP levels count from 1: level 2 reads the second row and adds 2 to the 8 free times, and
    // level 0 adds nothing.
    EXPECT_EQ(WeaponRobRules::maxAttempts(&none, 2), 10);
    EXPECT_EQ(WeaponRobRules::maxAttempts(&none, 9), 8) << "a VIP level without a row adds nothing";
    EXPECT_EQ(WeaponRobRules::maxAttempts(nullptr, 1), 8);
}

std::shared_ptr<RobWeaponFragmentInfo> record(std::string warId, std::int32_t time)
{
    auto r = std::make_shared<RobWeaponFragmentInfo>();
    r->warId = std::move(warId);
    r->robTimeValue = time;
    return r;
}

std::vector<std::string> ids(const std::vector<WeaponRobRules::Record>& records)
{
    std::vector<std::string> out;
    for (const auto& r : records)
        out.push_back(r->warId);
    return out;
}

TEST(WeaponRobRulesTest, RecordsMergeByWarNewestFirstFiveKept)
{
    const auto first = WeaponRobRules::merge({}, {record("a", 1), record("b", 4), record("c", 3), record("d", 2)});
    EXPECT_EQ(ids(first), (std::vector<std::string>{"b", "c", "d", "a"}));
    // The world sends its latest records again with a new one: no war is listed twice.
    const auto second = WeaponRobRules::merge(first, {record("e", 6), record("b", 4), record("f", 5)});
    // Six wars are known by now. b counts once, and a, the oldest at time 1, falls off the five
    // kept.
    EXPECT_EQ(ids(second), (std::vector<std::string>{"e", "f", "b", "c", "d"}));
    EXPECT_EQ(WeaponRobRules::merge(second, {nullptr}).size(), 5u);
}

TEST(WeaponRobRulesTest, RecordTimeInTheDeviceZone)
{
    base::BaseServices run;
    run.setTimeZoneOffsetMinutes(8 * 60);
    // 2026-03-05 01:07 UTC is 09:07 at UTC+8.
    EXPECT_EQ(WeaponRobRules::recordTime(1772672820), "3-5  9:7");
}

TEST(WeaponRobRulesTest, FragmentSlotsByTheNumberOfKinds)
{
    using Slots = std::vector<std::size_t>;
    // The number of kinds picks which of the slots 0 to 5 are used and in what order. Two kinds
    // list all six, and seven kinds get the same six as six kinds do.
    EXPECT_EQ(WeaponRobRules::fragmentSlots(2), (Slots{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(WeaponRobRules::fragmentSlots(4), (Slots{3, 1, 4, 2}));
    EXPECT_EQ(WeaponRobRules::fragmentSlots(5), (Slots{3, 1, 4, 2, 0}));
    EXPECT_EQ(WeaponRobRules::fragmentSlots(6), (Slots{3, 0, 4, 1, 5, 2}));
    EXPECT_EQ(WeaponRobRules::fragmentSlots(7), (Slots{3, 0, 4, 1, 5, 2}));
}

} // namespace
