/*
 * Checks how JugglerManager hands a frame's seconds to its named jugglers, using a probe that
 * records each step it receives. Jugglers and both time multipliers are static state, so any
 * manager instance advances the same set and one engine run must not leak into the next. The
 * fixture calls initJuggler before each test; tests that need a clean or uninitialised state call
 * EngineRun::end themselves.
 */
#include "engine/core/JugglerManager.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/basic/KvEng.h"
#include "scene/animation/Juggler.h"
#include "tests/support/TestRun.h"

namespace kv::engine {
namespace {

struct StepProbe : scene::IAnimatable {
    void advanceTime(double time) override { steps.push_back(time); }
    std::vector<double> steps;
};

class JugglerManagerTest : public ::testing::Test {
protected:
    kv::test::EngineRun m_run;
    void SetUp() override { JugglerManager::initJuggler(); }
};

TEST_F(JugglerManagerTest, TemporaryMultiplierCountsDownInMilliseconds)
{
    // slowFrames is how many leading frames must be slowed. In the first row each 0.04 s frame
    // takes 40 ms off the 1000 ms, so 1000 / 40 = 25 frames run at 0.04 × 0.01 = 0.0004 s and the
    // remaining five at full length.
    struct Case {
        const char* what;
        double mul;
        std::int32_t ms;
        int slowFrames;
    };
    const Case cases[] = {
        {"slow motion for 1000 ms", 0.01, 1000, 25},
        {"a multiplier of 0 is ignored", 0, 500, 0},
        {"a time of 0 is ignored", 2, 0, 0},
        {"NaN is ignored", std::nan(""), 500, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // SetUp has already initialised the jugglers, and earlier rows leave their probe and
        // countdown behind, so each row ends the run and starts from fresh static state.
        kv::test::EngineRun::end();
        JugglerManager::initJuggler();
        auto probe = std::make_shared<StepProbe>();
        JugglerManager::battleJuggler()->add(probe);
        JugglerManager manager;
        JugglerManager::controlTimeMultiple(c.mul, c.ms);
        for (int frame = 0; frame < 30; ++frame)
            manager.advanceTime(0.04);
        ASSERT_EQ(probe->steps.size(), 30u);
        for (int frame = 0; frame < 30; ++frame)
            EXPECT_DOUBLE_EQ(probe->steps[frame], frame < c.slowFrames ? 0.0004 : 0.04) << frame;
        // A negative remaining time is the idle state, and it must also hold for the rows whose
        // request was ignored.
        EXPECT_LT(JugglerManager::controlTimeMS(), 0);
        EXPECT_EQ(JugglerManager::controlTimeMultipleValue(), 1);
    }
}

TEST_F(JugglerManagerTest, CountDownIsScaledByTheBattleSpeed)
{
    auto probe = std::make_shared<StepProbe>();
    JugglerManager::roleJuggler()->add(probe);
    JugglerManager manager;
    JugglerManager::setTimeMultiple(2);
    // At speed 2 a 40 ms frame takes 80 ms off the countdown. A slowed step is 0.04 × 2 × 0.5 =
    // 0.04 s, and an unslowed one is 0.08 s.
    JugglerManager::controlTimeMultiple(0.5, 1000);
    for (int frame = 0; frame < 14; ++frame)
        manager.advanceTime(0.04);
    // 1000 ms at speed 2 last 12.5 frames of 40 ms: twelve slowed frames, then back to full speed.
    EXPECT_DOUBLE_EQ(probe->steps[11], 0.04);
    EXPECT_DOUBLE_EQ(probe->steps[12], 0.08);
    EXPECT_DOUBLE_EQ(probe->steps[13], 0.08);
}

TEST_F(JugglerManagerTest, SevenNamedJugglers)
{
    const char* names[] = {"#Effect", "#EffectOther", "#Role", "#Battle", "#Map", "#UI", "#Plot"};
    for (const char* name : names)
        EXPECT_NE(JugglerManager::getJuggler(name), nullptr) << name;
    EXPECT_EQ(JugglerManager::effectJuggler(), JugglerManager::getJuggler("#Effect"));
    EXPECT_EQ(JugglerManager::roleJuggler(), JugglerManager::getJuggler("#Role"));
    EXPECT_EQ(JugglerManager::battleJuggler(), JugglerManager::getJuggler("#Battle"));
    EXPECT_EQ(JugglerManager::mapJuggler(), JugglerManager::getJuggler("#Map"));
    EXPECT_EQ(JugglerManager::uiJuggler(), JugglerManager::getJuggler("#UI"));
    EXPECT_EQ(JugglerManager::plotJuggler(), JugglerManager::getJuggler("#Plot"));
    EXPECT_EQ(JugglerManager::getJuggler("#Nothing"), nullptr);
    // Adding a name that exists returns the juggler already there, so its animatables are not
    // lost.
    EXPECT_EQ(JugglerManager::addJuggler("#Map"), JugglerManager::mapJuggler());

    auto probe = std::make_shared<StepProbe>();
    scene::Juggler* extra = JugglerManager::addJuggler("#Extra");
    extra->add(probe);
    JugglerManager::deleteJuggler("#Extra");
    // Deleting a name that is already gone must do nothing.
    JugglerManager::deleteJuggler("#Extra");
    EXPECT_EQ(JugglerManager::getJuggler("#Extra"), nullptr);
    JugglerManager().advanceTime(0.04);
    EXPECT_TRUE(probe->steps.empty());
}

TEST_F(JugglerManagerTest, TheNextEngineKeepsNothingOfTheLast)
{
    auto probe = std::make_shared<StepProbe>();
    JugglerManager::addJuggler("#Extra")->add(probe);
    JugglerManager::setTimeMultiple(2);
    JugglerManager::controlTimeMultiple(0.5, -1);
    kv::test::EngineRun::end();

    EXPECT_EQ(JugglerManager::getJuggler("#Extra"), nullptr);
    EXPECT_EQ(JugglerManager::uiJuggler(), nullptr);
    EXPECT_EQ(JugglerManager::timeMultiple(), 1);
    EXPECT_EQ(JugglerManager::controlTimeMultipleValue(), 1);
    // Advancing between end and the next initJuggler has to work with no jugglers at all.
    JugglerManager manager;
    manager.advanceTime(0.04);
    EXPECT_TRUE(probe->steps.empty()) << "the last engine's jugglers are not advanced any more";

    JugglerManager::initJuggler();
    EXPECT_NE(JugglerManager::uiJuggler(), nullptr);
    EXPECT_EQ(JugglerManager::getJuggler("#Extra"), nullptr);
    EXPECT_EQ(JugglerManager::timeMultiple(), 1);
}

TEST_F(JugglerManagerTest, NoNamedJugglerBeforeInit)
{
    // SetUp has already run initJuggler, so only ending the run brings back the state before it.
    kv::test::EngineRun::end();
    EXPECT_EQ(JugglerManager::effectJuggler(), nullptr);
    EXPECT_EQ(JugglerManager::getJuggler("#EffectOther"), nullptr);
}

} // namespace
} // namespace kv::engine
