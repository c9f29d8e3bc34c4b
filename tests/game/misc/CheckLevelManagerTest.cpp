/*
 * Each feature type is asked whether it is open for the player's level: -1 means open, any other
 * answer is the level still needed. Some levels come from the number settings, while those of the
 * hero, soul and arena features come from gates that belong to the run. The cases load settings,
 * enter the world at a chosen level and then ask, covering the exact limits, missing settings,
 * unknown types and gates that have gone.
 */
#include "game/misc/CheckLevelManager.h"

#include <gtest/gtest.h>

#include <optional>

#include "base/JSONUtil.h"
#include "game/player/LocalPlayerManager.h"
#include "game/player/NumberSetting.h"
#include "net/messages/login/player.h"
#include "net/messages/records/player.h"
#include "tests/game/TestOpenLevels.h"
#include "tests/game/TestRunContext.h"
#include "tests/support/TestRun.h"

namespace kv::game {
namespace {

using namespace net::messages;

class CheckLevelManagerTest : public ::testing::Test {
protected:
    kv::test::UiRun m_run;
    // The run's game context and player, fresh for each case.
    game::test::TestRunContext m_runContext;
    game::test::TestOpenLevels m_levels;

    void TearDown() override { LocalPlayerManager::clearLocalPlayerInfo(); }
    // The assertion returns from the function on failure, which works only in a void function; the
    // settings are then left as they were.
    static void settings(const char* json)
    {
        rapidjson::Document table;
        ASSERT_EQ(base::JSONUtil::parse(table, json), "");
        NumberSetting::init(&table);
    }
    // Entering the world again replaces the player, so one case can go through many levels.
    static void playerAt(std::uint32_t level)
    {
        auto answer = std::make_shared<EnterWorldAnswer>();
        answer->playerInfo = std::make_shared<LocalPlayerInfo>();
        answer->playerInfo->level = level;
        LocalPlayerManager::onPlayerEnterWorld(*answer);
    }
};

TEST_F(CheckLevelManagerTest, OpeningLevelsOfTheSettingsAndTheFeatures)
{
    settings(R"({"taskOpenLevel": 8, "battleSpeedLevel": 5, "rankingSetting": {"openLevel": 12},
                 "expeditionOpenLevel": 25, "gemOpenLevel": 5})");
    // Only the hero gate gets a level; the soul gate is left unset to show that an unset gate
    // counts as open.
    m_levels.hero = 9;
    struct Case {
        std::uint32_t level;
        std::int32_t type;
        std::int32_t answer;
    };
    // The needed level is inclusive: with a task level of 8, a player at 5 gets 8 and a player at
    // 8 gets -1. A missing setting means open, except for the weapon gate, which falls back to 15.
    // Types outside the known ones, such as -1 or 1000, are open as well.
    const Case cases[] = {
        {5, OpenLevelEem::TASK, 8},
        {8, OpenLevelEem::TASK, -1}, // exactly at the opening level
        {5, OpenLevelEem::ADDSPEED, -1},
        {5, OpenLevelEem::GEM, -1},
        {11, OpenLevelEem::RANKING, 12},
        {24, OpenLevelEem::EXPEDITION, 25},
        {14, OpenLevelEem::WEAPONEQUIP, 15}, // no robSetting: 15
        {15, OpenLevelEem::WEAPONEQUIP, -1},
        {8, OpenLevelEem::HERO, 9},
        {1, OpenLevelEem::SROU, -1}, // the soul feature has not said: open
        {1, OpenLevelEem::MERANALYZE, -1}, // a missing setting: open
        {1, -1, -1},
        {1, 15, -1},
        {1, 1000, -1},
    };
    for (const Case& c : cases) {
        playerAt(c.level);
        EXPECT_EQ(CheckLevelManager::checkCanOpen(c.type), c.answer) << "type " << c.type << " level " << c.level;
    }
}

TEST_F(CheckLevelManagerTest, TheWeaponGateFollowsItsSettingWhenThereIsOne)
{
    settings(R"({"robSetting": {"openLevel": 14}})");
    playerAt(14);
    // Level 14 would fail the fallback of 15, so an open answer proves that the setting was used.
    EXPECT_EQ(CheckLevelManager::checkCanOpen(OpenLevelEem::WEAPONEQUIP), -1);
    // The settings are replaced while the player stays at 14, and the answer changes at once to
    // 20, so no earlier answer is kept.
    settings(R"({"robSetting": {"openLevel": 20}})");
    EXPECT_EQ(CheckLevelManager::checkCanOpen(OpenLevelEem::WEAPONEQUIP), 20) << "read at every call";
}

// The features' levels belong to the run: without its gates the hero, soul and arena features are open, and
// the settings' levels still hold.
TEST_F(CheckLevelManagerTest, WithoutTheRunsGatesTheFeaturesAreOpen)
{
    settings(R"({"taskOpenLevel": 8})");
    m_levels.hero = 9;
    m_levels.soul = 9;
    m_levels.arena = 9;
    playerAt(5);
    EXPECT_EQ(CheckLevelManager::checkCanOpen(OpenLevelEem::ARENA), 9);
    // The newer gates take over from the fixture's own, which ask for 9, and having no levels set
    // they leave the arena open.
    std::optional<game::test::TestOpenLevels> second(std::in_place);
    EXPECT_EQ(CheckLevelManager::checkCanOpen(OpenLevelEem::ARENA), -1) << "a second run's levels, all open";
    // Ending the second gates does not bring back the first: the fixture's object still holds 9
    // for all three features, yet each answers open. The task level of 8 comes from the settings
    // and is not affected.
    second.reset();
    for (std::int32_t type : {OpenLevelEem::HERO, OpenLevelEem::SROU, OpenLevelEem::ARENA})
        EXPECT_EQ(CheckLevelManager::checkCanOpen(type), -1) << "type " << type;
    EXPECT_EQ(CheckLevelManager::checkCanOpen(OpenLevelEem::TASK), 8);
}

} // namespace
} // namespace kv::game
