// The level gate of every feature the HUD opens, asked from every place that opens it: the town's buildings,
// the head panel, the right menu, the function bar and the left column answer alike.
#include "game/misc/FeatureGate.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include "base/JSONUtil.h"
#include "game/misc/CheckLevelManager.h"
#include "game/player/LocalPlayerManager.h"
#include "game/player/NumberSetting.h"
#include "hud/HudGates.h"
#include "hud/func/FuncationBarUI.h"
#include "hud/head/HeadUI.h"
#include "hud/left/LeftUI.h"
#include "hud/right/RightShowUI.h"
#include "hud/town/MainMapFuncationTypeList.h"
#include "net/messages/login/player.h"
#include "net/messages/records/player.h"
#include "tests/game/TestOpenLevels.h"
#include "tests/game/TestRunContext.h"
#include "tests/hud/TestHud.h"
#include "tests/support/TestRun.h"
#include "ui/text/DiversityManager.h"

namespace kv::hud {
namespace {

using game::FeatureGate;
using Answer = FeatureGate::Answer;
using List = MainMapFuncationTypeList;

// Sets the open levels to 10 through their different sources: the settings document, the test
// levels and the login bonus hook. One table of players around level 10 therefore fits the
// features compared here.
class FeatureGateTest : public ::testing::Test {
protected:
    kv::test::UiRun m_run;
    // The run's game context and player, fresh for each case.
    game::test::TestRunContext m_runContext;
    test::TestHud m_hud;
    game::test::TestOpenLevels m_levels;

    void SetUp() override
    {
        // Two texts under the same key, a general one and one for tasks. The open level replaces
        // _%0_, so 10 gives "tasks open at level 10".
        auto pack = std::make_shared<rapidjson::Document>();
        pack->Parse(R"({"Condition":{"playerLevelGE":"level _%0_ opens it"},
                        "task":{"playerLevelGE":"tasks open at level _%0_"}})");
        ui::DiversityManager::init(pack);
        ASSERT_EQ(base::JSONUtil::parse(m_settings, R"({"taskOpenLevel": 10, "gemOpenLevel": 10,
                "merAnalyzeOpenLevel": 10, "functionSwitch": {"useMerAnalyze": false}})"),
                  "");
        game::NumberSetting::init(&m_settings);
        m_levels.soul = 10;
        m_levels.hero = 10;
        m_levels.arena = 10;
        m_hud.loginBonusLevel = [] { return 10; };
    }
    void TearDown() override { game::LocalPlayerManager::clearLocalPlayerInfo(); }
    // Drops the old record first, so an empty level leaves no player at all, and a given level
    // starts from a new entry into the world.
    static void player(std::optional<std::uint32_t> level)
    {
        game::LocalPlayerManager::clearLocalPlayerInfo();
        if (!level)
            return;
        auto enter = std::make_shared<net::messages::EnterWorldAnswer>();
        enter->playerInfo = std::make_shared<net::messages::LocalPlayerInfo>();
        enter->playerInfo->level = *level;
        game::LocalPlayerManager::onPlayerEnterWorld(*enter);
    }

    // NumberSetting gets a pointer to it, so it is a member that lasts for the whole case and not
    // a local of SetUp.
    rapidjson::Document m_settings;
};

TEST_F(FeatureGateTest, EveryPlaceThatOpensAFeatureAnswersAlike)
{
    struct Feature {
        const char* name;
        // Functions and not ready-made gates, so that each place is asked anew after the player
        // has been set.
        std::vector<std::function<FeatureGate()>> places;
        const char* refusal; // below the level, with the open level 10
    };
    // ofBuilding returns an optional; dereferencing it at once is fine only for building names it
    // knows.
    const Feature features[] = {
        {"tasks",
         {[] { return RightShowUI::gateOf("btn_task"); }, [] { return FuncationBarUI::gateOf("taskButton"); }},
         "tasks open at level 10"},
        {"soul",
         {[] { return *HudGates::ofBuilding(List::SOUL); }, [] { return FuncationBarUI::gateOf("soulButton"); }},
         "level 10 opens it"},
        {"hero challenge",
         {[] { return *HudGates::ofBuilding(List::HERO); }, [] { return LeftUI::gateOf("heroButton"); }},
         "level 10 opens it"},
        {"arena",
         {[] { return *HudGates::ofBuilding(List::ARENA); }, [] { return LeftUI::gateOf("rankbutton"); }},
         "level 10 opens it"},
        {"login bonus",
         {[] { return HeadUI::gateOf("btnSign"); }, [] { return LeftUI::gateOf("loginBonusButton"); }},
         "level 10 opens it"},
    };
    struct Player {
        const char* what;
        std::optional<std::uint32_t> level;
        Answer answer;
    };
    // Levels 9, 10 and 11 sit around the open level and show that the bound is inclusive: 10
    // already opens.
    const Player players[] = {
        {"no player record", std::nullopt, Answer::NoPlayer},
        {"below the level", 9, Answer::BelowLevel},
        {"at the level", 10, Answer::Open},
        {"above the level", 11, Answer::Open},
    };
    // 5 features, 4 players and 2 places each make 40 gates; the traces name the one that fails.
    for (const Feature& feature : features) {
        for (const Player& who : players) {
            SCOPED_TRACE(std::string(feature.name) + ", " + who.what);
            player(who.level);
            for (std::size_t i = 0; i < feature.places.size(); ++i) {
                SCOPED_TRACE("place " + std::to_string(i));
                const FeatureGate gate = feature.places[i]();
                // Open level and refusal text do not depend on the player: they stay the same when
                // the gate is open and when there is no player.
                EXPECT_EQ(gate.openLevel(), 10);
                EXPECT_EQ(gate.answer(), who.answer);
                EXPECT_EQ(gate.refusalText(), feature.refusal);
            }
        }
    }
}

TEST_F(FeatureGateTest, ASwitchedOffBuildingIsRefusedWhateverTheLevel)
{
    // One gate serves for all the players below, which shows that it works out its answer when
    // asked and not when built.
    const FeatureGate gate = *HudGates::ofBuilding(List::MERANALYZE);
    // Level 9 is below the 10 of the settings and 50 far above it, yet both get SwitchedOff: the
    // switch is decided ahead of the level.
    player(9);
    EXPECT_EQ(gate.answer(), Answer::SwitchedOff);
    player(50);
    EXPECT_EQ(gate.answer(), Answer::SwitchedOff);
    // A missing player comes before even the switch.
    player(std::nullopt);
    EXPECT_EQ(gate.answer(), Answer::NoPlayer);
    // An unknown name gives no gate at all, so a caller with a name from elsewhere has to test the
    // optional first.
    EXPECT_FALSE(HudGates::ofBuilding("not a building").has_value());
    // A building with no level of its own opens for any player in the world.
    player(1);
    EXPECT_EQ(HudGates::ofBuilding(List::FRIEND)->answer(), Answer::Open);
}

} // namespace
} // namespace kv::hud
