/*
 * Runs the engine singleton on a headless stage and checks how it fits the viewport, when it
 * creates its scene graph and root, and what it owns. start() creates the scene graph at once, but
 * the rendering context arrives only when the loop is polled, and the started callback runs then.
 * Later stage resizes lead to a new fit without a call from the test. Ending the engine run drops
 * the window system, skill services and screens handed to it, so they must be set again on the
 * next engine.
 */
#include "engine/basic/KvEng.h"

#include <gtest/gtest.h>

#include "engine/basic/IKvWindowSystem.h"
#include "engine/basic/KvRootScene.h"
#include "engine/core/JugglerManager.h"
#include "engine/map/KvSkillServices.h"
#include "engine/skill/SkillBattleHooks.h"
#include "scene/animation/Juggler.h"
#include "scene/core/RenderHost.h"
#include "scene/core/SceneGraph.h"
#include "scene/display/Sprite.h"
#include "scene/display/Stage.h"
#include "tests/scene/core/SceneGraphTestSupport.h"
#include "tests/support/TestRun.h"

namespace kv::engine {
namespace {

// Counts the refits asked of the UI layer, the only trace the viewport tests need from a window
// system.
struct RecordingWindowSystem : IKvWindowSystem {
    void refreshUISpriteView() override { ++refreshes; }
    int refreshes = 0;
};

// Keeps each time step it is given, so a test can see both how often it was advanced and by how
// much after scaling.
struct StepProbe : scene::IAnimatable {
    void advanceTime(double time) override { steps.push_back(time); }
    std::vector<double> steps;
};

class KvEngTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The engine must exist first, because setWindowSystem() does not create one and would
        // have no slot to fill.
        KvEng::instance();
        KvEng::setWindowSystem(&windowSystem);
    }

    // The window system's slot is the engine's: an engine made again is handed it again.
    void start(std::int32_t scaleMode, std::function<void()> callback = {})
    {
        KvEng::instance();
        KvEng::setWindowSystem(&windowSystem);
        // The design size has the same 3:2 shape as the fixture's 960 x 640 stage, so the first
        // fit covers the stage exactly in every mode.
        KvEng::instance().start(&fixture.stage, "host", 1152, 768, std::move(callback), "ignored", scaleMode, 0);
    }

    test::HeadlessStageFixture fixture{960, 640};
    // Declared after the fixture and so destroyed before it, while the stage passed to start()
    // still exists.
    kv::test::EngineRun m_run;
    RecordingWindowSystem windowSystem;
};

TEST_F(KvEngTest, ViewPortFitsEveryStageByTheScaleMode)
{
    struct Case {
        std::int32_t width, height;
        // Viewport expected in SCALE mode, and the one expected in every other mode tested.
        scene::Rectangle scale, fill;
    };
    // SCALE takes the smaller ratio and leaves bars; the others take the larger and overhang. For
    // 1024 x 768 the ratios are 0.889 and 1: scale gives 1024 x 682.67, expected as 684 with y =
    // (768 - 684) / 2 = 42, and fill gives 1152 x 768 with x = (1024 - 1152) / 2 = -64. The scaled
    // sides round up to an even number (1125 becomes 1126), whereas the filled ones drop the
    // fraction (757.33 becomes 757), which allows half-pixel offsets such as -58.5.
    const Case cases[] = {
        {960, 640, {0, 0, 960, 640}, {0, 0, 960, 640}},
        {1024, 768, {0, 42, 1024, 684}, {-64, 0, 1152, 768}},
        {1136, 640, {88, 0, 960, 640}, {0, -58.5, 1136, 757}},
        {2048, 1536, {0, 85, 2048, 1366}, {-128, 0, 2304, 1536}},
        {1334, 750, {104, 0, 1126, 750}, {0, -69.5, 1334, 889}},
    };
    // 7 matches none of the modes named here and is expected to fill like FULL.
    const std::int32_t modes[] = {SceneStageScaleMode::SCALE, SceneStageScaleMode::FULL,
                                  SceneStageScaleMode::FULL_UI_RATIO, 7};
    for (std::int32_t mode : modes) {
        // Each mode needs a new engine, since the mode is given only to start().
        kv::test::EngineRun::end();
        start(mode);
        scene::SceneGraph* graph = KvEng::instance().sceneGraph();
        ASSERT_NE(graph, nullptr);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(mode) + ": " + std::to_string(c.width) + "x" + std::to_string(c.height));
            fixture.stage.resize(c.width, c.height);
            const scene::Rectangle& want = mode == SceneStageScaleMode::SCALE ? c.scale : c.fill;
            const scene::Rectangle& got = graph->viewPort();
            EXPECT_EQ(got.x, want.x);
            EXPECT_EQ(got.y, want.y);
            EXPECT_EQ(got.width, want.width);
            EXPECT_EQ(got.height, want.height);
        }
        // The stage keeps the design size; only the viewport moves.
        EXPECT_EQ(graph->stage()->stageWidth(), 1152);
        EXPECT_EQ(graph->stage()->stageHeight(), 768);
        // Puts the stage back to the size the fixture began with, so the next mode's engine starts
        // from the same state.
        fixture.stage.resize(960, 640);
    }
}

// Each viewport fit (at start and on the resize) refits the UI layer in the two modes that fit it to the window.
TEST_F(KvEngTest, TheModesThatFitTheUiAskTheWindowSystemToRefit)
{
    struct Case {
        std::int32_t mode;
        int refreshes;
    };
    // An unknown mode such as -3 asks for no refit, even though an unknown mode fills the viewport
    // in the test above.
    const Case cases[] = {{SceneStageScaleMode::FULL, 2},
                          {SceneStageScaleMode::SCALE, 0},
                          {SceneStageScaleMode::FULL_UI_RATIO, 2},
                          {-3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        kv::test::EngineRun::end();
        // Cleared before start(), because the fit made there counts as the first of the two
        // refreshes.
        windowSystem.refreshes = 0;
        start(c.mode);
        fixture.stage.resize(1024, 768);
        EXPECT_EQ(windowSystem.refreshes, c.refreshes);
    }
}

TEST_F(KvEngTest, TheWindowSystemGoesWithItsEngine)
{
    EXPECT_EQ(KvEng::windowSystem(), &windowSystem);
    kv::test::EngineRun::end();
    EXPECT_EQ(KvEng::windowSystem(), nullptr);
    // Without an engine there is no slot to fill, and none is made for it.
    KvEng::setWindowSystem(&windowSystem);
    // current() only reports the engine, whereas instance() creates one when there is none; using
    // instance() here would hide the very thing being checked.
    EXPECT_EQ(KvEng::current(), nullptr);
    EXPECT_EQ(KvEng::windowSystem(), nullptr);
    KvEng::instance();
    EXPECT_EQ(KvEng::windowSystem(), nullptr) << "a new engine starts with no window system";
}

struct RecordingScreens : ISkillScreens {
    // Null until the test assigns a container, which is how it plays a client that offers no place
    // for effects.
    scene::DisplayObjectContainer* pointOtherEffect() override { return container.get(); }
    void showUIEffect(std::string_view effCode, scene::DisplayObjectContainer& showAt) override
    {
        // Copies the text, since a string_view does not keep its characters alive after the call.
        shown.emplace_back(effCode);
        EXPECT_EQ(&showAt, container.get());
    }
    std::shared_ptr<scene::Sprite> container;
    std::vector<std::string> shown;
};

struct NoSkills : ISkillServices {
    std::unique_ptr<ISkillController> createController(KvCreature&) override { return nullptr; }
    ISkillController::SkillConfig getSkillConfig(std::string_view code) override
    {
        // The test only asks whether a config came back, so wrapping the code itself is enough to
        // prove that the services were reached.
        return std::make_shared<const std::string>(code);
    }
};

// The skills' services and screens are what the client handed the run's engine: a skill's other effect shows
// only in a container the screens offer, and an engine ended takes both with it.
TEST_F(KvEngTest, SkillsReachTheServicesAndScreensTheirEngineWasHanded)
{
    auto screens = std::make_unique<RecordingScreens>();
    // Taken before ownership moves into the engine. The object lives only as long as that engine,
    // so seen must not be read after the run ends.
    RecordingScreens& seen = *screens;
    KvEng::instance().setSkillScreens(std::move(screens));
    KvEng::instance().setSkillServices(std::make_unique<NoSkills>());
    SkillBattleHooks::showOtherEffect("E_none");
    EXPECT_TRUE(seen.shown.empty()) << "no container offered: nothing shows";
    seen.container = std::make_shared<scene::Sprite>();
    SkillBattleHooks::showOtherEffect("E_flash");
    EXPECT_EQ(seen.shown, std::vector<std::string>{"E_flash"});
    ASSERT_NE(KvSkillServices::getSkillConfig("slash"), nullptr);

    kv::test::EngineRun::end();
    // With no engine, the call has to return quietly; the two lookups below must likewise give
    // null.
    SkillBattleHooks::showOtherEffect("E_flash");
    EXPECT_EQ(KvSkillServices::getSkillConfig("slash"), nullptr);
    EXPECT_EQ(KvSkillServices::getEffectByCode("E_flash", 3, nullptr), nullptr);
    KvEng::instance();
    EXPECT_EQ(KvEng::instance().skillScreens(), nullptr) << "a new engine starts with none";
    // Same call on an engine that exists but has no screens: reaching the end of the test is the
    // check.
    SkillBattleHooks::showOtherEffect("E_flash");
}

TEST_F(KvEngTest, NothingHappensBeforeTheSceneGraphExists)
{
    KvEng& eng = KvEng::instance();
    // The engine exists but was never started, so both a direct fit and a stage resize must do
    // nothing, not even ask for a refit.
    eng.setViewPort();
    fixture.stage.resize(1024, 768);
    EXPECT_EQ(eng.sceneGraph(), nullptr);
    EXPECT_EQ(windowSystem.refreshes, 0);
}

TEST_F(KvEngTest, StartedCallbackRunsOnceAfterTheRootExists)
{
    int calls = 0;
    bool rootSeen = false;
    start(SceneStageScaleMode::FULL_UI_RATIO, [&] {
        ++calls;
        KvEng& eng = KvEng::instance();
        // Read inside the callback, because checking after the poll would not show that the root
        // was already in place when the callback ran.
        rootSeen = eng.rootScene() != nullptr && eng.sceneGraph()->root() == eng.rootScene();
    });
    EXPECT_TRUE(KvEng::instance().sceneGraph()->handleLostContext());
    EXPECT_EQ(calls, 0); // the context arrives on a later turn
    fixture.loop.poll();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(rootSeen);
    EXPECT_EQ(KvEng::instance().sceneGraph()->profile(), "baselineConstrained");

    // Restoring the context makes the graph receive one again on the next poll. That must not
    // count as a second start, so calls stays at 1.
    fixture.stage.surface().loseContext();
    fixture.stage.surface().restoreContext();
    fixture.loop.poll();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(KvEng::instance().sceneWidth(), 1152u);
    EXPECT_EQ(KvEng::instance().sceneHeight(), 768u);
    EXPECT_EQ(KvEng::instance().flashStage(), &fixture.stage);
}

TEST_F(KvEngTest, NamedJugglersHangUnderTheMainJuggler)
{
    start(SceneStageScaleMode::FULL_UI_RATIO);
    fixture.loop.poll();
    auto probe = std::make_shared<StepProbe>();
    JugglerManager::battleJuggler()->add(probe);
    JugglerManager::setTimeMultiple(2);
    // Only the main juggler is advanced, so the probe is reached through the battle juggler
    // hanging under it. The multiple of 2 turns 0.04 into 0.08 for the probe, while the main
    // juggler's own elapsed time stays 0.04.
    KvEng::instance().sceneGraph()->juggler()->advanceTime(0.04);
    ASSERT_EQ(probe->steps.size(), 1u);
    EXPECT_DOUBLE_EQ(probe->steps[0], 0.08);
    EXPECT_DOUBLE_EQ(KvEng::instance().sceneGraph()->juggler()->elapsedTime(), 0.04);
}

TEST_F(KvEngTest, FrameTimeIsTheTruncatedNominalFrameTime)
{
    struct Case {
        double rate;
        std::int32_t ms;
    };
    // The value is 1000 / rate with the fraction cut off, not rounded: 60 gives 16.67 and so 16,
    // 24 gives 41.67 and so 41. A rate of 0 has no frame time and yields 0.
    for (const Case& c : {Case{25, 40}, Case{60, 16}, Case{24, 41}, Case{0, 0}}) {
        KvEng::instance().setFrameRate(c.rate);
        EXPECT_EQ(KvEng::instance().frameTimeMS(), c.ms) << c.rate;
    }
}

} // namespace
} // namespace kv::engine
