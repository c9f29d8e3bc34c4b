/*
 * Checks the activity model: the challenges left, prices, wave counts and maps it works out from
 * its table, and the open states it takes from notifications. The fixture loads one small table
 * and a VIP setting, then enters a level 1 player without VIP; a case changes the player by
 * entering again. Table data belongs to the run, while open states and the chosen activity belong
 * to the player and go when the world is left. Where ActivityManager is asked as well, it has to
 * answer the same as the model.
 */
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include "events/EventServices.h"
#include "events/activity/ActivityManager.h"
#include "game/player/ConditionManager.h"
#include "game/player/LocalPlayerManager.h"
#include "game/player/NumberSetting.h"
#include "game/player/PeriodCounterManager.h"
#include "net/messages/login/player.h"
#include "net/messages/map/activity.h"
#include "net/messages/records/counter.h"
#include "net/messages/records/player.h"
#include "tests/events/activity/ActivityTestSupport.h"
#include "tests/support/FeatureRun.h"

namespace kv::events {
namespace {

using namespace net::messages;

// Rows chosen for their edges: a1 has two rows at level 30 with different maps and a row at 50
// with no map, a2 starts only at level 10, and a3 has no rows at all.
constexpr const char* kTable = R"({
  "restoreTimesEachDay": 3, "buyTimesCostCoin": [10, 20], "cdTimeCost": 7,
  "actItems": [
    {"actId": "a1", "actName": "one", "monsterLevelList": [
      {"atPlayerLevel": 1, "monsterCodes": ["slime"], "diffMapCode": "m01"},
      {"atPlayerLevel": 30, "monsterCodes": ["slime", "wolf"], "diffMapCode": "m30"},
      {"atPlayerLevel": 30, "monsterCodes": ["slime", "wolf"], "diffMapCode": "m31"},
      {"atPlayerLevel": 50, "monsterCodes": ["slime", "wolf", "orc"]}]},
    {"actId": "a2", "actName": "two", "monsterLevelList": [{"atPlayerLevel": 10, "monsterCodes": ["orc"]}]},
    {"actId": "a3", "actName": "three"}
  ]})";

constexpr const char* kNumbers = R"({"vipSetting": {"vipLevelArray": [{"addEveDayAvtTime": 2}]}})";

class ActivityModelTest : public ::testing::Test, protected testkit::ActivityRecords {
protected:
    // The run's events layer and game context and player, fresh for each case.
    kv::test::FeatureRun<events::EventServices> m_caseRun;

    void SetUp() override
    {
        rapidjson::Document table;
        // parse returns the error text, so empty means the table was read.
        ASSERT_TRUE(base::JSONUtil::parse(table, kTable).empty());
        m_model.initConfig(table);
        ASSERT_TRUE(base::JSONUtil::parse(m_numbers, kNumbers).empty());
        // init takes the address, so the settings live in a member that lasts for the whole case.
        game::NumberSetting::init(&m_numbers);
        enter(1, 0);
    }
    static void enter(std::uint32_t level, std::int32_t vip)
    {
        kv::game::test::enterWorld([&](net::messages::LocalPlayerInfo& info) {
            info.level = level;
            info.vipLevel = vip;
        });
    }
    void states(std::initializer_list<std::pair<const char*, bool>> open) { applyStates(m_model, open); }
    static rapidjson::Document list(const char* json)
    {
        rapidjson::Document doc;
        base::JSONUtil::parse(doc, json);
        return doc;
    }

    rapidjson::Document m_numbers;
    ActivityModel m_model;
};

TEST_F(ActivityModelTest, ChallengesLeftAreBasePlusBoughtPlusVipLessUsed)
{
    // Four used and one bought: 3 + 1 + 0 - 4 = 0. Entering at VIP 1 adds the 2 from its row and
    // keeps the counters, which gives 2.
    counters(4, 1);
    EXPECT_EQ(m_model.remainTimes(), 0);
    enter(1, 1);
    EXPECT_EQ(m_model.remainTimes(), 2);
    EXPECT_EQ(ActivityManager::remainTimes(), 2);
}

TEST_F(ActivityModelTest, PricesPastTheListsEndAreZero)
{
    // The argument is a position in the price list; one outside it on either side costs 0.
    EXPECT_EQ(m_model.buyTimesCost(0), 10);
    EXPECT_EQ(m_model.buyTimesCost(1), 20);
    EXPECT_EQ(m_model.buyTimesCost(2), 0);
    EXPECT_EQ(m_model.buyTimesCost(-1), 0);
    EXPECT_EQ(m_model.clearCdTimeCost(), 7);
}

TEST_F(ActivityModelTest, MaxTimesCountTheWavesOfTheHighestRowReached)
{
    // The waves are the monster codes of the last row whose level the player has reached. Level 40
    // stops at the level 30 rows with two codes, and level 50 already gets the third. Below the
    // first row, without rows, or with an unknown or empty code the answer is 0.
    const struct {
        std::uint32_t level;
        const char* code;
        std::int32_t waves;
    } cases[] = {{40, "a1", 2}, {50, "a1", 3}, {1, "a1", 1}, {5, "a2", 0},
                 {10, "a2", 1}, {60, "a3", 0}, {60, "", 0},  {60, "none", 0}};
    for (const auto& c : cases) {
        enter(c.level, 0);
        EXPECT_EQ(m_model.getActivityMaxTimes(c.code), c.waves) << c.level << " " << c.code;
    }
}

TEST_F(ActivityModelTest, TheDifficultysMapIsItsLastRowsOrTheDefault)
{
    m_model.setActivityDifficulty("a1", 30);
    // Two rows match level 30 and the later one wins, so the map is m31 and not m30.
    EXPECT_EQ(m_model.activityCurrMap(), "m31");
    EXPECT_EQ(ActivityManager::activityCurrMap(), "m31");
    m_model.setActivityDifficulty("a1", 50);
    // The row at 50 names no map, so the default m10 is used.
    EXPECT_EQ(m_model.activityCurrMap(), "m10");
    m_model.setActivityDifficulty("a1", 1);
    // No row stands at exactly 20, and the row below is not taken in its place. Difficulty 1 is
    // set first so that a map left over from it, m01, would show up here.
    m_model.setActivityDifficulty("a1", 20);
    EXPECT_EQ(m_model.activityCurrMap(), "m10");
    m_model.setActivityDifficulty("a3", 1);
    EXPECT_EQ(m_model.activityCurrMap(), "m10");
}

TEST_F(ActivityModelTest, ACheckAllMergesAndACheckOneSetsOne)
{
    states({{"a1", true}, {"a2", true}});
    // Names only a2, so a1 has to stay open: the message updates the states and does not replace
    // them.
    states({{"a2", false}});
    EXPECT_TRUE(m_model.activityIsOpen("a1"));
    EXPECT_FALSE(m_model.activityIsOpen("a2"));
    ActivityCheckOneNotify one;
    one.activityCode = "a3";
    one.isActive = true;
    m_model.activityCheckOne(one);
    EXPECT_TRUE(m_model.activityIsOpen("a3"));
    // A code that no notification has named counts as closed.
    EXPECT_FALSE(m_model.activityIsOpen("unknown"));
}

TEST_F(ActivityModelTest, TheNamedConditionsFollowTheirTruthTables)
{
    // An empty list passes both conditions, "any" as well as "all". In the last row a2 is closed
    // but not in the list, so it does not count.
    const struct {
        bool open1, open2;
        const char* value;
        bool anyOpen, allOpen;
    } cases[] = {
        {false, true, R"(["a1","a2"])", true, false},   {true, true, R"(["a1","a2"])", true, true},
        {false, false, R"(["a1","a2"])", false, false}, {false, false, "[]", true, true},
        {true, false, R"(["a1"])", true, true},
    };
    for (const auto& c : cases) {
        // Sets both activities each time, because states carry over from one row of the table to
        // the next.
        states({{"a1", c.open1}, {"a2", c.open2}});
        const rapidjson::Document value = list(c.value);
        EXPECT_EQ(m_model.checkCondition("activityAnyOpen", value).result, c.anyOpen) << c.value;
        EXPECT_EQ(m_model.checkCondition("activityOpen", value).result, c.allOpen) << c.value;
    }
}

TEST_F(ActivityModelTest, LeavingTheWorldForgetsThePlayersActivities)
{
    states({{"a1", true}});
    m_model.setActivityCode("a1");
    // Difficulty 30 means map m31, so finding the default m10 after the clear shows that the
    // choice is gone.
    m_model.setActivityDifficulty("a1", 30);
    m_model.clearPlayer();
    EXPECT_FALSE(m_model.activityIsOpen("a1"));
    EXPECT_EQ(m_model.activityCode(), "");
    EXPECT_EQ(m_model.activityCurrMap(), "m10");
    // The table is the run's, not the player's.
    EXPECT_EQ(m_model.getActivityName("a2"), "two");
}

} // namespace
} // namespace kv::events
