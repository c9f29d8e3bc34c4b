// Robot players: the per-batch limits on VIP levels and high souls, and levels and scores near the player's.
#include <gtest/gtest.h>

#include <set>

#include "game/map/RobotManager.h"

namespace kv::game {
namespace {

// These surroundings fix the numbers expected below: a fighting value of 1000 gives scores from
// 800 to 1200, and a highest act index of 5 gives robots at most 3.
RobotSurroundings around(std::int32_t level, std::int32_t vip, std::vector<std::string> souls)
{
    RobotSurroundings a;
    a.level = level;
    a.vipLevel = vip;
    a.fightingNum = 1000;
    a.nowMaxActMapIndex = 5;
    a.leaders = {"m01", "m02"};
    a.soulEquipCodes = std::move(souls);
    a.weaponEquipCode = "wbdj00";
    return a;
}

// The name depends on the sex alone, so a case can check that a robot's name was asked for with
// the sex it was given.
RobotManager::NameSource names()
{
    return [](std::int32_t sex) { return sex ? std::string("她") : std::string("他"); };
}

TEST(RobotManagerTest, RobotsWearWeaponsDrawnFromThePlayersAndTheDefaultWhenNoneIsDrawn)
{
    const std::vector<std::string> weapons{"wDaJian1", "wJuFu1", "wFaZhang1"};
    RobotSurroundings a = around(30, 0, {"s0"});
    // The maker hands its own bounded draw to the callback, so the choice follows the seed. With
    // three weapons the draw must lie from 0 to 2 to be a valid index.
    a.drawWeapon = [&weapons](const RobotSurroundings::Below& below) {
        return weapons[static_cast<std::size_t>(below(weapons.size()))];
    };
    RobotManager maker(7, names());
    std::set<std::string> worn;
    // A set keeps only distinct codes. It equals the whole list only if all three weapons were
    // drawn among the 30 robots and nothing else was, the default included.
    for (const auto& r : maker.createRobots(30, a))
        worn.insert(r->weaponEquipCode);
    EXPECT_EQ(worn, std::set<std::string>(weapons.begin(), weapons.end())) << "each robot draws its own";
    // A player without weapons yet: the default stays.
    a.drawWeapon = [](const RobotSurroundings::Below&) { return std::string(); };
    EXPECT_EQ(maker.createRobot(a)->weaponEquipCode, "wbdj00");
}

TEST(RobotManagerTest, ABatchOfTenKeepsItsLimitsOverManySeeds)
{
    const std::vector<std::string> souls{"s0", "s1", "s2", "s3"};
    // The limits must hold for any draw, so many seeds are tried; each seed is repeatable and is
    // printed when a batch breaks a limit.
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        RobotManager maker(seed, names());
        const auto robots = maker.createRobots(10, around(30, 2, souls));
        ASSERT_EQ(robots.size(), 10u);
        int vip = 0;
        int high = 0;
        for (const auto& r : robots) {
            vip += r->vipLevel > 0;
            // The first soul in the list is the ordinary one and any later one counts as high. A
            // batch of ten may hold one high soul and three VIP robots at most.
            high += !r->soulEquipCode.empty() && r->soulEquipCode != "s0";
            // The player's VIP of 2 allows up to 2 + 3 = 5, and the player's level of 30 allows 29
            // to 35.
            EXPECT_LE(r->vipLevel, 5u) << "the local VIP + 3";
            EXPECT_GE(r->level, 29u);
            EXPECT_LE(r->level, 35u);
            EXPECT_GE(r->totalScore, 800);
            EXPECT_LE(r->totalScore, 1200);
            EXPECT_LE(r->openActMapIndex, 3u);
            EXPECT_TRUE(r->isRobot);
            // The prefix takes 4 of the 14 characters, leaving 10 for the rest of the id.
            EXPECT_EQ(r->playerId.size(), 14u);
            EXPECT_EQ(r->playerId.rfind("rbt|", 0), 0u);
            EXPECT_TRUE(r->leaderMerId == "m01" || r->leaderMerId == "m02");
            EXPECT_EQ(r->weaponEquipCode, "wbdj00");
            EXPECT_NE(std::set<std::string>(souls.begin(), souls.end()).count(r->soulEquipCode), 0u);
            EXPECT_EQ(r->name, r->sex ? "她" : "他");
        }
        EXPECT_LE(vip, 3) << seed;
        EXPECT_LE(high, 1) << seed;
        EXPECT_EQ(maker.vipNum(), vip);
    }
}

TEST(RobotManagerTest, TheSameSeedMakesTheSameRobots)
{
    // Two separate makers are compared, so equal robots can come only from the seed and the
    // surroundings, not from state shared by one maker.
    RobotManager a(42, names());
    RobotManager b(42, names());
    const auto x = a.createRobots(5, around(30, 9, {"s0", "s1"}));
    const auto y = b.createRobots(5, around(30, 9, {"s0", "s1"}));
    for (std::size_t i = 0; i < x.size(); ++i) {
        EXPECT_EQ(x[i]->playerId, y[i]->playerId);
        EXPECT_EQ(x[i]->level, y[i]->level);
        EXPECT_EQ(x[i]->vipLevel, y[i]->vipLevel);
        // For a player of VIP 9 the usual bound would be 9 + 3 = 12, but robots stop at 10.
        EXPECT_LE(x[i]->vipLevel, 10u);
    }
}

TEST(RobotManagerTest, NoSoulUpToLevelNineteenNorFromAnEmptyListAndTheStageBoundNeverGoesBelowZero)
{
    for (std::uint32_t seed = 1; seed <= 50; ++seed) {
        RobotManager maker(seed, names());
        for (const auto& r : maker.createRobots(10, around(19, 0, {"s0", "s1"})))
            EXPECT_EQ(r->soulEquipCode, "");
        // Level 40 is well past the soul limit, so here the empty list alone must lead to no soul.
        auto bare = around(40, 0, {});
        // A level map of one act: the last-but-two index would be negative.
        bare.nowMaxActMapIndex = 0;
        for (const auto& r : maker.createRobots(10, bare)) {
            EXPECT_EQ(r->soulEquipCode, "");
            // Index 0 minus 2 would be -2, which as an unsigned index would become a huge number;
            // it has to stop at 0.
            EXPECT_EQ(r->openActMapIndex, 0u);
        }
        // A list of two: the high soul is its second, never past its end.
        for (const auto& r : maker.createRobots(10, around(40, 0, {"s0", "s1"})))
            EXPECT_TRUE(r->soulEquipCode == "s0" || r->soulEquipCode == "s1") << r->soulEquipCode;
    }
}

TEST(RobotManagerTest, AnEmptyBatchStillStartsTheCountsAgain)
{
    RobotManager maker(3, names());
    // This first batch gives the counters something to hold. The empty batch must reset them even
    // though it makes no robot, otherwise the old counts would remain readable.
    maker.createRobots(10, around(30, 2, {"s0", "s1"}));
    const auto none = maker.createRobots(0, around(30, 2, {"s0", "s1"}));
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(maker.vipNum(), 0);
    EXPECT_FALSE(maker.hasHeighSoul());
}

} // namespace
} // namespace kv::game
