/*
 * Checks how a player's learned skills are stored from server notifies and read back, and when the
 * upgrade window may open. SkillManager's static calls work on a LearnedSkills object that the
 * test owns, so that object must exist before a notify can be stored. A full list replaces what is
 * held, a single notify changes one skill, and the getters answer 0 for an unknown code. The
 * upgrade route looks at the same skills before it shows the registered window.
 */
#include "battle/roles/SkillManager.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/roles/LearnedSkills.h"
#include "engine/basic/KvEng.h"
#include "engine/basic/SceneStageScaleMode.h"
#include "net/messages/login/player.h"
#include "tests/scene/core/SceneGraphTestSupport.h"
#include "tests/support/TestRun.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/KvUIBase.h"
#include "ui/KvUIManager.h"
#include "ui/icon/IconRouteWindows.h"

namespace kv::battle {
namespace {

using net::messages::PlayerLearnedSkillNotify;
using net::messages::PlayerLearnedSkillsCheckNotify;

class SkillManagerTest : public ::testing::Test {
protected:
    // The run's learned skills, fresh for each case.
    LearnedSkills skills;
    // Sends a full list the way the server does. Level and experience travel in two separate maps,
    // so each code is set in both.
    static void check(std::initializer_list<std::tuple<const char*, std::uint32_t, std::uint32_t>> skills)
    {
        auto notify = std::make_shared<PlayerLearnedSkillsCheckNotify>();
        for (const auto& [code, level, exp] : skills) {
            notify->learnedSkills.set(code, level);
            notify->skillExps.set(code, exp);
        }
        SkillManager::onLearnedSkillsCheckNotify(*notify);
    }
    static void learned(const char* code, std::uint32_t level, std::uint32_t exp)
    {
        auto notify = std::make_shared<PlayerLearnedSkillNotify>();
        notify->skillCode = code;
        notify->skillLevel = level;
        notify->skillExp = exp;
        SkillManager::onLearnedSkillNotify(*notify);
    }
};

TEST_F(SkillManagerTest, TheWholeListReplacesAndASingleSkillUpdatesOnlyItself)
{
    EXPECT_EQ(SkillManager::getSkillLevel("a"), 0);
    EXPECT_FALSE(SkillManager::hasLearnedSkill("a"));
    // "z" is in the list at level 0, so being listed is not enough to count as learned.
    check({{"a", 2, 40}, {"b", 1, 0}, {"z", 0, 0}});
    // Moves "b" from level 1 to 3 and its experience from 0 to 10, while "a" has to stay at 2 and
    // 40.
    learned("b", 3, 10);
    EXPECT_EQ(SkillManager::getSkillLevel("a"), 2);
    EXPECT_EQ(SkillManager::getSkillExp("a"), 40);
    EXPECT_EQ(SkillManager::getSkillLevel("b"), 3);
    EXPECT_EQ(SkillManager::getSkillExp("b"), 10);
    EXPECT_FALSE(SkillManager::hasLearnedSkill("z")) << "level 0 is not learned";
    check({{"b", 4, 0}});
    EXPECT_EQ(SkillManager::getSkillLevel("a"), 0) << "a skill left out of the list is gone";
    EXPECT_EQ(SkillManager::getSkillLevel("b"), 4);
}

TEST_F(SkillManagerTest, LeavingTheWorldForgetsThePlayersSkills)
{
    check({{"a", 2, 40}});
    // The LearnedSkills object lives on; only its contents go, experience as well as level.
    SkillManager::clearSkills();
    EXPECT_FALSE(SkillManager::hasLearnedSkill("a"));
    EXPECT_EQ(SkillManager::getSkillExp("a"), 0);
}

class Upgrade : public ui::KvUIBase, public ui::IUpgradeUI {
public:
    void showSkill(std::string_view code, std::string_view back) override
    {
        // The quotes make an empty second argument visible: showing "a" with none records a ''.
        shown.push_back(std::string(code) + " '" + std::string(back) + "'");
    }
    std::vector<std::string> shown;
};

TEST_F(SkillManagerTest, TheUpgradeRouteOpensTheWindowOnALearnedSkillOnly)
{
    kv::test::UiClean::reset();
    kv::test::HeadlessStageFixture stage{1152, 768};
    kv::test::UiRun caseRun;
    engine::KvEng::instance().start(&stage.stage, "host", 1152, 768, {}, "", engine::SceneStageScaleMode::FULL_UI_RATIO,
                                    0);
    stage.loop.advance(0);
    auto window = ui::KvUIBase::create<Upgrade>();
    ui::KvUIManager::regUI(ui::IUpgradeUI::REG_UI_NAME, window);
    check({{"a", 2, 40}});
    // The window is already registered here, so it stays closed only because the skill is not
    // learned.
    SkillManager::showUpgradeSkill("missing");
    EXPECT_FALSE(window->thisUiIsShow());
    SkillManager::showUpgradeSkill("a");
    EXPECT_TRUE(window->thisUiIsShow());
    EXPECT_EQ(window->shown, std::vector<std::string>{"a ''"});
    // The window is unregistered before the test drops its reference, so the manager no longer
    // offers it by name while the shared UI state is reset.
    ui::KvUIManager::unregUI(ui::IUpgradeUI::REG_UI_NAME);
    window.reset();
    kv::test::UiClean::reset();
}

// The skills go with their run: the class-wide calls then answer nothing and send nothing, and the next run's
// skills start empty.
TEST(LearnedSkillsOfARun, GoWithTheRunAndTheNextRunStartsEmpty)
{
    // A plain TEST without the fixture, whose own LearnedSkills member would stay alive throughout
    // and hide the time between two runs.
    PlayerLearnedSkillNotify notify;
    notify.skillCode = "a";
    notify.skillLevel = 2;
    {
        LearnedSkills skills;
        SkillManager::onLearnedSkillNotify(notify);
        EXPECT_EQ(SkillManager::getSkillLevel("a"), 2);
    }
    EXPECT_EQ(SkillManager::getSkillLevel("a"), 0);
    // With no LearnedSkills alive the notify is dropped, not held back for later; otherwise "a"
    // would turn up in the next run's skills.
    SkillManager::onLearnedSkillNotify(notify);
    SkillManager::sendLearnSkillRequest("a", {});
    LearnedSkills next;
    EXPECT_FALSE(SkillManager::hasLearnedSkill("a"));
}

} // namespace
} // namespace kv::battle
