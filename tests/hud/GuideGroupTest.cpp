/*
 * Tests the table that gives each guide id a test and a window name: when it answers, which group
 * an id written twice keeps, which ids the hooks return, and that it ends with its run. The static
 * calls answer from the current run's groups, which initFunctions has to fill first. Summoned
 * heroes, their equipment ranks and the player's level, put in through the managers' message
 * handlers, decide whether a test holds.
 */
#include "hud/guide/NoviceGroupManager.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include "game/hero/MercenaryManager.h"
#include "game/player/LocalPlayerManager.h"
#include "net/messages/hero/mercenary.h"
#include "net/messages/login/player.h"
#include "net/messages/records/mercenary.h"
#include "net/messages/records/player.h"
#include "tests/game/TestRunContext.h"
#include "tests/hud/TestGuide.h"

namespace kv::hud {
namespace {

using Strings = std::vector<std::string>;

class GuideGroups : public ::testing::Test {
protected:
    // The run's game context and player, fresh for each case.
    game::test::TestRunContext m_runContext;
    // The run's guide groups, after the context whose connection their hooks listen to.
    test::TestGuide m_guide;

    void SetUp() override
    {
        rapidjson::Document heroes;
        // One hero for each type from 0 to 4, with the type repeated in the id.
        heroes.Parse(R"([{"id":"h0","type":0},{"id":"h1","type":1},{"id":"h2","type":2},{"id":"h3","type":3},
                         {"id":"h4","type":4}])");
        game::MercenaryManager::initConfig(&heroes);
    }
    void TearDown() override
    {
        // The managers are reached through static calls, so what one case puts in them could
        // otherwise carry over to the next.
        game::MercenaryManager::clearConfig();
        game::LocalPlayerManager::clearLocalPlayerInfo();
    }
    // The server lists these heroes as summoned, with their equipment ranks.
    static void own(std::initializer_list<std::pair<const char*, std::int32_t>> heroes)
    {
        net::messages::MercenaryCheckNotify notify;
        for (const auto& [id, rank] : heroes) {
            auto info = std::make_shared<net::messages::MercenaryInfo>();
            info->mercenaryId = id;
            // One star marks the hero as summoned; the star-up case below treats 0 stars as not
            // yet summoned.
            info->starNum = 1;
            info->equipRank = rank;
            notify.mercenaryList.push_back(info);
        }
        game::MercenaryManager::applyCheck(notify);
    }
    static void playerAtLevel(std::uint32_t level)
    {
        auto enter = std::make_shared<net::messages::EnterWorldAnswer>();
        enter->playerInfo = std::make_shared<net::messages::LocalPlayerInfo>();
        enter->playerInfo->level = level;
        game::LocalPlayerManager::onPlayerEnterWorld(*enter);
    }
};

TEST_F(GuideGroups, TestsAnswerOnlyOnceTheTableIsFilled)
{
    // The heroes are the same before and after initFunctions, so the change from false to true
    // comes from the table alone.
    own({{"h0", 0}, {"h4", 0}});
    EXPECT_FALSE(NoviceGroupManager::checkNoviceConditions("y0000"));
    EXPECT_EQ(NoviceGroupManager::getNoviceUIName("y0000"), "");
    NoviceGroupManager::initFunctions();
    EXPECT_EQ(NoviceGroupManager::groupCount(), 42U);
    EXPECT_TRUE(NoviceGroupManager::checkNoviceConditions("y0000"));
    EXPECT_EQ(NoviceGroupManager::getNoviceUIName("y0000"), "gemBoxUI");
    // An unknown id is simply refused; it raises no error.
    EXPECT_FALSE(NoviceGroupManager::checkNoviceConditions("nope"));
    // The formation hook stands in as a test and never holds.
    EXPECT_FALSE(NoviceGroupManager::checkNoviceConditions("y0094a"));
}

TEST_F(GuideGroups, IdsWrittenTwiceKeepTheirLastGroup)
{
    NoviceGroupManager::initFunctions();
    // A null test marks a group without a named function to compare with; its row is checked by
    // calling the function and expecting false.
    const struct {
        const char* id;
        NoviceGroupManager::Test test;
        const char* ui;
    } rows[] = {
        {"y0014", &NoviceGroupManager::groupFunction24, "MercenaryNewUI"},
        {"y0015", &NoviceGroupManager::groupFunction24, "MercenaryNewUI"},
        {"y0010", nullptr, "ContinualSkill"},
        {"y0068", &NoviceGroupManager::groupFunction7, "mercenaryNewInfoUI"},
        {"y0007", &NoviceGroupManager::groupFunctionIsPassAct0, "mainMap"},
        {"y0003", &NoviceGroupManager::groupFunction4, "mainmap"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.id);
        const NoviceGroupManager::Group* group = NoviceGroupManager::group(row.id);
        // Fatal, because the lines after it dereference the group.
        ASSERT_NE(group, nullptr);
        if (row.test)
            EXPECT_EQ(group->func, row.test);
        else
            EXPECT_FALSE(group->func());
        EXPECT_EQ(group->uiName, row.ui);
    }
    // One hero ranked up is a group 11 step, three are group 24's.
    own({{"h0", 1}, {"h1", 0}});
    // Only h0 has a rank above 0, which is enough for y0012 but not for y0014.
    EXPECT_FALSE(NoviceGroupManager::checkNoviceConditions("y0014"));
    EXPECT_TRUE(NoviceGroupManager::checkNoviceConditions("y0012"));
    // Ranks 1, 1 and 2 make three heroes above 0; how far above does not matter here.
    own({{"h0", 1}, {"h1", 1}, {"h2", 2}});
    EXPECT_TRUE(NoviceGroupManager::checkNoviceConditions("y0014"));
}

TEST_F(GuideGroups, HooksEndTheGroupsWhoseTestsHold)
{
    NoviceGroupManager::initFunctions();
    // No hero is summoned yet, so the first answer rests on the level alone.
    playerAtLevel(15);
    EXPECT_EQ(NoviceGroupManager::onPlayerLevelUp(), (Strings{"y0099", "y0100", "y0101"}));
    own({{"h0", 0}, {"h1", 0}, {"h2", 0}, {"h3", 0}, {"h4", 0}});
    // The three level ids come back a second time: the hook reports the tests that hold now, not
    // just those that are new since the last call.
    EXPECT_EQ(NoviceGroupManager::onPlayerLevelUp(), (Strings{"y0099", "y0100", "y0101", "y0093", "y0094"}));
    // One level lower the three ids drop out, so they need 15. The two that rest on the heroes
    // remain.
    playerAtLevel(14);
    EXPECT_EQ(NoviceGroupManager::onPlayerLevelUp(), (Strings{"y0093", "y0094"}));

    // A star-up of a hero that had stars already is no summon.
    auto starUp = std::make_shared<net::messages::MercenaryUpgradeStarAnswer>();
    starUp->mercenaryId = "h4";
    starUp->oldInfo = std::make_shared<net::messages::MercenaryInfo>();
    starUp->oldInfo->starNum = 2;
    EXPECT_TRUE(NoviceGroupManager::onUpgradeMercenary(*starUp).empty());
    // With 0 stars before, the same message counts as a summon, and the hook returns seven ids.
    // The comparison checks their order too.
    starUp->oldInfo->starNum = 0;
    EXPECT_EQ(NoviceGroupManager::onUpgradeMercenary(*starUp),
              (Strings{"y0003", "y0004", "y0005", "y0006", "y0093", "y0094", "y0097"}));
}

TEST_F(GuideGroups, GroupsAnswerThroughTheRunAndASecondRunStartsWithoutTheTable)
{
    // No hero summoned yet: only the heroes' answer that two can be called holds the first group.
    m_guide.canCall = [](std::int32_t type) { return type == 0 || type == 4; };
    NoviceGroupManager::initFunctions();
    EXPECT_TRUE(NoviceGroupManager::groupFunction1());
    // Ends the run while the fixture's object still exists; from here the static calls must answer
    // as they do for an empty table.
    m_guide.end();
    EXPECT_EQ(NoviceGroupManager::groupCount(), 0U);
    EXPECT_FALSE(NoviceGroupManager::checkNoviceConditions("y0000"));
    EXPECT_EQ(NoviceGroupManager::getNoviceUIName("y0000"), "");
    test::TestGuide second;
    // The static calls now lead to the second run's own groups, which stay empty because
    // initFunctions has not been called for it.
    EXPECT_EQ(NoviceGroupManager::groups(), &second.groups());
    EXPECT_EQ(NoviceGroupManager::groupCount(), 0U);
    // The first run's answer that the heroes can be called is gone with it.
    EXPECT_FALSE(NoviceGroupManager::groupFunction1());
}

} // namespace
} // namespace kv::hud
