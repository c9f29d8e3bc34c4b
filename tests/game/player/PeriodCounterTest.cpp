/*
 * Checks how PeriodCounterManager stores counters by flag and whose counters they are. A complete
 * list replaces what was held, while a single update changes one flag and needs a complete list
 * first. The manager's static calls act on the counters of the run's current LocalPlayer, so the
 * fixture creates a run context and then a player before a case makes its first call.
 */
#include <gtest/gtest.h>

#include "game/RunContext.h"
#include "game/player/LocalPlayer.h"
#include "game/player/PeriodCounterManager.h"

namespace kv::game {
namespace {

// Gives the four counts different values so that a getter reading the wrong field is caught: day 3
// yields timing 4, week 5 and month 6.
PeriodCounterManager::ItemPtr item(const char* flag, std::uint32_t day)
{
    auto i = std::make_shared<PeriodCounterManager::Item>();
    i->itemFlag = flag;
    i->numOfTiming = day + 1;
    i->numOfDay = day;
    i->numOfWeek = day + 2;
    i->numOfMonth = day + 3;
    return i;
}

class PeriodCounterTest : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse, so the player exists only while
    // the context does.
    RunContext context;
    LocalPlayer player;
};

TEST_F(PeriodCounterTest, CompleteListsReplacePartialUpdatesPatch)
{
    // An unknown flag gives a null record but a count of 0, so callers that only need the number
    // can skip the null check.
    EXPECT_EQ(PeriodCounterManager::getCounter("$buySp"), nullptr);
    EXPECT_EQ(PeriodCounterManager::getCounterNumOfDay("$buySp"), 0);
    // A partial update before the first complete list is dropped.
    PeriodCounterManager::setOneCounter(item("$buySp", 4));
    EXPECT_EQ(PeriodCounterManager::getCounterNumOfDay("$buySp"), 0);

    // The later of two records with the same flag wins; null records are skipped.
    PeriodCounterManager::setCounterMap({item("$buySp", 1), nullptr, item("$arenaConut", 2), item("$buySp", 3)});
    EXPECT_EQ(PeriodCounterManager::getCounterNumOfDay("$buySp"), 3);
    EXPECT_EQ(PeriodCounterManager::getCounterNumOfTiming("$buySp"), 4);
    EXPECT_EQ(PeriodCounterManager::getCounterNumOfWeek("$buySp"), 5);
    EXPECT_EQ(PeriodCounterManager::getCounterNumOfMonth("$buySp"), 6);

    // A single update now takes effect and leaves the other flag at 3.
    PeriodCounterManager::setOneCounter(item("$arenaConut", 9));
    EXPECT_EQ(PeriodCounterManager::getCounterNumOfDay("$arenaConut"), 9);
    EXPECT_EQ(PeriodCounterManager::getCounterNumOfDay("$buySp"), 3);

    // A flag missing from a new complete list is removed rather than kept at its old count.
    PeriodCounterManager::setCounterMap({item("$arenaConut", 1)});
    EXPECT_EQ(PeriodCounterManager::getCounterNumOfDay("$buySp"), 0);
    EXPECT_EQ(PeriodCounterManager::getCounter("$buySp"), nullptr);
}

// The counters belong to the run's player: a second player starts with none, and between runs nothing is kept.
TEST_F(PeriodCounterTest, TheCountersBelongToTheRunsPlayer)
{
    PeriodCounterManager::setCounterMap({item("$buySp", 2)});
    {
        // Constructing a second player makes it the current one, and its counters start out empty.
        LocalPlayer second;
        EXPECT_FALSE(PeriodCounterManager::hasCounterMap());
        PeriodCounterManager::setCounterMap({item("$buySp", 5)});
        EXPECT_EQ(PeriodCounterManager::getCounterNumOfDay("$buySp"), 5);
    }
    // When the second player is gone the first does not become current again, although it still
    // exists. The list set here is dropped, and the first player's own counters, read directly,
    // still hold 2.
    PeriodCounterManager::setCounterMap({item("$buySp", 7)});
    EXPECT_FALSE(PeriodCounterManager::hasCounterMap());
    EXPECT_EQ(PeriodCounterManager::getCounter("$buySp"), nullptr);
    EXPECT_EQ(player.counters().getCounter("$buySp")->numOfDay, 2u) << "the first player's own, untouched";
}

} // namespace
} // namespace kv::game
