/*
 * Drives a SceneGraph on a headless stage whose clock and events are moved by hand, and checks
 * what reaches the scene's listeners, the rendering context and the native stage. A usual case
 * makes a graph, polls the loop so that the context arrives, starts the graph, then advances the
 * clock and fires enterFrame. The order matters, since frames before the context draw nothing and
 * a stopped graph reports no passed time. The static switches and the current instance are shared
 * by the whole process, so cases that set the multitouch switch do so while no graph is current.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "base/Errors.h"
#include "platform/Log.h"
#include "platform/stage/NativeApplication.h"
#include "scene/animation/Juggler.h"
#include "scene/core/RenderSupport.h"
#include "scene/core/StatsDisplay.h"
#include "scene/display/Quad.h"
#include "scene/display/Stage.h"
#include "scene/touch/TouchEvent.h"
#include "scene_events/EnterFrameEvent.h"
#include "scene_events/KeyboardEvent.h"
#include "scene_events/ResizeEvent.h"
#include "tests/scene/core/SceneGraphTestSupport.h"

namespace kv::scene {
namespace {

using test::HeadlessStageFixture;

// Holds the headless stage and the recorded frame times for one test. Graphs are locals of the
// test bodies, so they are destroyed before these members, and listeners that write into the
// members stay valid.
class SceneGraphTest : public ::testing::Test {
protected:
    // The default names one plain profile, so a single context request is enough. Tests of the
    // fallback between profiles pass "auto" instead.
    std::unique_ptr<SceneGraph> make(const base::Value& profile = base::Value("baselineConstrained"),
                                     const Rectangle* viewPort = nullptr)
    {
        return std::make_unique<SceneGraph>(fixture.rootClass(), &fixture.stage, viewPort, "auto", profile);
    }
    // Passed times the stage's enter-frame event reported.
    std::vector<double> watchFrames(SceneGraph& graph)
    {
        // The times are collected in the member passed, which the tests read. Frames that happened
        // before this call are not recorded, so the point at which a test calls it decides which
        // entry comes first.
        graph.stage()->addEventListener(
            Event::ENTER_FRAME, [this](Event& e) { passed.push_back(static_cast<EnterFrameEvent&>(e).passedTime()); });
        return {};
    }

    HeadlessStageFixture fixture;
    std::vector<double> passed;
};

TEST_F(SceneGraphTest, ALateFrameAdvancesOneSecondAtMost)
{
    auto graph = make();
    fixture.loop.poll();
    ASSERT_TRUE(graph->contextValid());
    watchFrames(*graph);
    graph->start();
    // The 5000 ms gap is reported as 1.0 second, and the 4 seconds cut off are not carried over:
    // the frame 16 ms later reports 0.016.
    fixture.loop.advance(5000);
    fixture.stage.enterFrame();
    fixture.loop.advance(16);
    fixture.stage.enterFrame();
    ASSERT_EQ(passed.size(), 2u);
    EXPECT_EQ(passed[0], 1.0);
    EXPECT_NEAR(passed[1], 0.016, 1e-9);
}

TEST_F(SceneGraphTest, FramesBeforeTheContextAdvanceAndDrawNothing)
{
    // The context takes 100 ms to come, so the frame at 50 ms runs without one and the second
    // advance of 50 ms delivers it.
    fixture.stage.surface().setLatency(100);
    auto graph = make();
    graph->start();
    watchFrames(*graph);
    fixture.loop.advance(50);
    fixture.stage.enterFrame();
    EXPECT_TRUE(passed.empty());
    EXPECT_EQ(fixture.rootsMade, 0);
    EXPECT_EQ(graph->root(), nullptr);

    fixture.loop.advance(50); // the context arrives
    ASSERT_NE(fixture.context(), nullptr);
    EXPECT_EQ(fixture.rootsMade, 1);
    EXPECT_EQ(graph->stage()->getChildAt(0), graph->root());
    // Only these 20 ms count. Measured from start the frame would report 0.12, and measured from
    // the earlier frame 0.07.
    fixture.loop.advance(20);
    fixture.stage.enterFrame();
    ASSERT_EQ(passed.size(), 1u);
    EXPECT_NEAR(passed[0], 0.02, 1e-9); // counted from initialisation, not from start
    // One present and one clear after two enterFrame calls show that the frame without a context
    // drew nothing.
    EXPECT_EQ(fixture.context()->counters().presents, 1);
    EXPECT_EQ(fixture.context()->counters().clears, 1);
}

TEST_F(SceneGraphTest, AutoProfileFallsBackAfterAnErrorEvent)
{
    // Profiles listed here answer the request with an error event, while others get a context.
    fixture.failing = {"baselineExtended"};
    auto graph = make(base::Value("auto"));
    fixture.loop.poll(); // error event for the first profile
    // Just one request so far: the retry is not made inside the error event but waits for the
    // loop.
    EXPECT_EQ(fixture.stage.surface().requestedProfiles(), std::vector<std::string>{"baselineExtended"});
    fixture.loop.advance(1); // the next profile 1 ms later
    fixture.loop.poll();
    EXPECT_EQ(fixture.stage.surface().requestedProfiles(), (std::vector<std::string>{"baselineExtended", "baseline"}));
    EXPECT_TRUE(graph->contextValid());
    EXPECT_EQ(graph->profile(), "baseline");
    // The instance's own error handler never saw the first failure.
    EXPECT_EQ(graph->nativeOverlay().numChildren(), 0u);
}

TEST_F(SceneGraphTest, NoProfileLeftShowsTheFatalError)
{
    // The star makes each profile fail, so the whole "auto" list is used up.
    fixture.failing = {"*"};
    auto graph = make(base::Value("auto"));
    fixture.loop.poll();
    fixture.loop.advance(1);
    fixture.loop.poll();
    fixture.loop.advance(1);
    fixture.loop.poll();
    // The first request and two retries, each retry needing its own millisecond of the clock. The
    // message appears after the third failure.
    EXPECT_EQ(fixture.stage.surface().requestedProfiles().size(), 3u);
    ASSERT_EQ(graph->nativeOverlay().textFields().size(), 1u);
    const auto& field = *graph->nativeOverlay().textFields()[0];
    EXPECT_EQ(field.text, "Context3D not available! Possible reasons: wrong renderMode or missing device support.");
    EXPECT_EQ(field.backgroundColor, 0x440000u);
    EXPECT_DOUBLE_EQ(field.width, 300.0);
    // The field is centred on the 400 x 300 stage: (400 - 300) / 2 = 50 across, and the same rule
    // down with the height of the text.
    EXPECT_DOUBLE_EQ(field.x, 50.0);
    EXPECT_DOUBLE_EQ(field.y, (300 - field.height) / 2);
    // Frames keep running and draw nothing.
    graph->start();
    fixture.stage.enterFrame();
    EXPECT_FALSE(graph->contextValid());
}

TEST_F(SceneGraphTest, ARetryRefusedOutrightIsAContextErrorNotAnEscape)
{
    // Tells two ways of failing apart: a profile in refusing is turned down in the request itself,
    // one in failing is accepted and answered later by an error event. Both must lead to the next
    // profile, and requests counts the attempts of both kinds.
    struct Case {
        const char* what;
        std::set<std::string> refusing, failing;
        std::size_t requests;
    };
    // In the second case the first profile fails by event and the two retries are refused, so the
    // switch from one kind of failure to the other is covered too.
    const Case cases[] = {
        {"every retry refused", {"baselineExtended", "baseline", "baselineConstrained"}, {}, 3},
        {"an error event, then a refusal", {"baseline", "baselineConstrained"}, {"baselineExtended"}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh stage for each case, so that the request count and the overlay start from
        // nothing.
        HeadlessStageFixture local;
        local.refusing = c.refusing;
        local.failing = c.failing;
        SceneGraph graph(local.rootClass(), &local.stage, nullptr, "auto", base::Value("auto"));
        // Retries run from the loop, where no caller could catch an exception, so a refusal must
        // not leave advance. Four turns are one more than the three attempts need, which also
        // shows that no further request or second message follows.
        for (int turn = 0; turn < 4; ++turn) {
            EXPECT_NO_THROW(local.loop.advance(1));
        }
        EXPECT_EQ(local.stage.surface().requestedProfiles().size(), c.requests);
        EXPECT_FALSE(graph.contextValid());
        ASSERT_EQ(graph.nativeOverlay().textFields().size(), 1u);
        EXPECT_EQ(graph.nativeOverlay().textFields()[0]->text,
                  "Context3D not available! Possible reasons: wrong renderMode or missing device support.");
    }
}

TEST_F(SceneGraphTest, ContextSwitchesReachTheContext)
{
    // Differs from the requested "baselineConstrained", so the profile check below can tell which
    // of the two the graph reports.
    fixture.contextProfile = "baseline";
    auto graph = make();
    graph->setEnableErrorChecking(true); // before the context: passed on when it comes
    fixture.loop.poll();
    auto* context = fixture.context();
    ASSERT_NE(context, nullptr);
    EXPECT_TRUE(context->enableErrorChecking());
    EXPECT_EQ(graph->profile(), "baseline") << "the context's own profile wins";
    graph->setEnableErrorChecking(false);
    EXPECT_FALSE(context->enableErrorChecking());

    // Counts are compared with a value taken just before, because setting up the context has
    // already configured the back buffer.
    const auto configured = context->counters().backBufferConfigurations;
    graph->setAntiAliasing(4);
    EXPECT_EQ(context->backBufferAntiAlias(), 4) << "at once, not at the next view-port change";
    EXPECT_GT(context->counters().backBufferConfigurations, configured);
    const auto again = context->counters().backBufferConfigurations;
    graph->setAntiAliasing(4);
    EXPECT_EQ(context->counters().backBufferConfigurations, again) << "an unchanged value does nothing";
}

TEST_F(SceneGraphTest, ArgumentErrors)
{
    // The inner catch checks the message and throws again, so that EXPECT_THROW still sees the
    // type. An exception of another type passes the inner catch and fails the outer check.
    EXPECT_THROW(
        {
            try {
                make(base::Value(3.0));
            } catch (const base::ArgumentError& e) {
                EXPECT_STREQ(e.what(), "Profile must be of type 'String' or 'Array'");
                throw;
            }
        },
        base::ArgumentError);
    // Both a null stage and a root class without a factory function are rejected in the
    // constructor.
    EXPECT_THROW(SceneGraph(fixture.rootClass(), nullptr), base::ArgumentError);
    EXPECT_THROW(SceneGraph(RootClass{"x", nullptr}, &fixture.stage), base::ArgumentError);
    // A failed construction leaves nothing behind.
    EXPECT_EQ(SceneGraph::current(), nullptr);
    // The constructor that threw must not leave a frame listener on the stage, as it would refer
    // to an object that no longer exists.
    EXPECT_EQ(fixture.stage.onEnterFrame.size(), 0u);
}

TEST_F(SceneGraphTest, AResizeBeforeTheContextArrivesAfterContext3DCreate)
{
    auto graph = make();
    std::vector<std::string> order;
    graph->addEventListener(Event::CONTEXT3D_CREATE, [&] { order.push_back("context3DCreate"); });
    graph->stage()->addEventListener(Event::RESIZE, [&](Event& e) {
        auto& resize = static_cast<ResizeEvent&>(e);
        order.push_back("resize " + std::to_string(resize.width()) + "x" + std::to_string(resize.height()));
    });
    // Both sizes are held back until the context comes and then delivered in order. They are not
    // merged into the last one, and listeners of the create event run before either.
    fixture.stage.resize(500, 400);
    fixture.stage.resize(640, 480);
    EXPECT_TRUE(order.empty());
    fixture.loop.poll();
    EXPECT_EQ(order, (std::vector<std::string>{"context3DCreate", "resize 500x400", "resize 640x480"}));
    fixture.stage.resize(800, 600); // with a context: at once
    EXPECT_EQ(order.back(), "resize 800x600");
}

TEST_F(SceneGraphTest, LostAndRestoredContextAnnouncesItselfAgainWithoutASecondRoot)
{
    auto graph = make();
    int creates = 0;
    graph->addEventListener(Event::CONTEXT3D_CREATE, [&] { ++creates; });
    fixture.loop.poll();
    // Programs belong to the context, so this one is gone after the restore and would have to be
    // registered again.
    graph->registerProgramFromSource("QB_test", "v", "f");
    EXPECT_TRUE(graph->hasProgram("QB_test"));
    graph->start();
    watchFrames(*graph);

    fixture.stage.surface().loseContext();
    EXPECT_EQ(fixture.context()->driverInfo(), "Disposed");
    EXPECT_FALSE(graph->contextValid());
    // Taken after the loss, so the later comparison shows that the frame fired without a context
    // presents nothing.
    const auto presents = fixture.context()->counters().presents;
    fixture.loop.advance(300);
    fixture.stage.enterFrame();
    EXPECT_TRUE(passed.empty());
    EXPECT_EQ(fixture.context()->counters().presents, presents);

    fixture.stage.surface().restoreContext();
    // One event from the first creation and one from the restore. A listener that makes resources
    // must therefore expect to run more than once, while the root is kept and not made again.
    EXPECT_EQ(creates, 2);
    EXPECT_FALSE(graph->hasProgram("QB_test"));
    EXPECT_EQ(fixture.rootsMade, 1);
    // The frame reports 0.01 and not 0.31, because the 300 ms without a context do not count.
    fixture.loop.advance(10);
    fixture.stage.enterFrame();
    ASSERT_EQ(passed.size(), 1u);
    EXPECT_NEAR(passed[0], 0.01, 1e-9); // time during the loss is dropped
}

TEST_F(SceneGraphTest, ReplacingAProgramDisposesTheFirst)
{
    auto graph = make();
    fixture.loop.poll();
    const auto first = graph->registerProgramFromSource("p", "v", "f");
    const auto second = graph->registerProgramFromSource("p", "v", "f");
    EXPECT_NE(first.id, second.id);
    // Setting the first handle is counted as a stale use, which proves that registering the same
    // name again disposed the program behind it.
    fixture.context()->setProgram(first);
    EXPECT_EQ(fixture.context()->counters().staleHandleUses, 1);
    graph->deleteProgram("p");
    EXPECT_FALSE(graph->hasProgram("p"));
}

TEST_F(SceneGraphTest, ClippedViewPortMapsStageUnitsOntoTheVisiblePart)
{
    HeadlessStageFixture wide(1000, 600);
    // The view port spans -100 to 1100 on a stage 1000 wide, so the visible part is 0 to 1000 and
    // the back buffer is 1000 wide, not 1200.
    Rectangle viewPort{-100, 0, 1200, 600};
    SceneGraph graph(wide.rootClass(), &wide.stage, &viewPort);
    wide.loop.poll();
    graph.start();
    wide.stage.enterFrame();
    EXPECT_EQ(wide.context()->backBufferWidth(), 1000);
    EXPECT_EQ(wide.context()->backBufferHeight(), 600);
    EXPECT_EQ(wide.stage.surface().x(), 0.0);
    const Matrix& projection = graph.renderSupport()->projectionMatrix();
    // Stage units keep the scale of the whole view port, 1200 units on 1200 pixels, shifted by
    // 100. The left screen edge is therefore unit 100 and maps to -1, and the right edge is unit
    // 1100 and maps to 1.
    EXPECT_NEAR(projection.transformPoint({100, 0}).x, -1.0, 1e-12);
    EXPECT_NEAR(projection.transformPoint({1100, 0}).x, 1.0, 1e-12);
    EXPECT_DOUBLE_EQ(graph.nativeOverlay().x(), -100.0);
    EXPECT_DOUBLE_EQ(graph.nativeOverlay().scaleX(), 1.0);

    // Changed in place: in force at the next render.
    graph.viewPort().x = 0;
    // The stage keeps its 1200 units when the view port shrinks, so the overlay is scaled by 500 /
    // 1200.
    graph.viewPort().width = 500;
    wide.stage.enterFrame();
    EXPECT_EQ(wide.context()->backBufferWidth(), 500);
    EXPECT_DOUBLE_EQ(graph.nativeOverlay().scaleX(), 500.0 / 1200.0);
}

TEST_F(SceneGraphTest, NativeTouchThroughAnOffsetViewPort)
{
    HeadlessStageFixture native(1000, 600);
    native.stage.setHasMouseCursor(true);
    Rectangle viewPort{100, 0, 800, 600};
    SceneGraph graph(native.rootClass(), &native.stage, &viewPort);
    // The stage is half the size of the view port in units, so that offset and scale both show in
    // the touch position.
    graph.stage()->setStageWidth(400);
    graph.stage()->setStageHeight(300);
    native.loop.poll();
    graph.start();
    std::vector<std::string> seen;
    graph.stage()->addEventListener(TouchEvent::TOUCH, [&](Event& e) {
        for (const auto& t : static_cast<TouchEvent&>(e).touches())
            seen.push_back(t->phase() + "@" + std::to_string(int(t->globalX())) + "," +
                           std::to_string(int(t->globalY())));
    });
    // Across: (500 - 100) * 400 / 800 = 200. Down: 300 * 300 / 600 = 150.
    native.stage.touch({platform::NativeTouch::Kind::MouseDown, 0, 500, 300});
    native.stage.enterFrame();
    EXPECT_EQ(seen, std::vector<std::string>{"began@200,150"});
}

TEST_F(SceneGraphTest, MouseInputPhases)
{
    auto graph = make();
    fixture.loop.poll();
    graph->start();
    std::vector<std::string> phases;
    graph->stage()->addEventListener(
        TouchEvent::TOUCH, [&](Event& e) { phases.push_back(static_cast<TouchEvent&>(e).touches().at(0)->phase()); });
    using Kind = platform::NativeTouch::Kind;
    // A mouse move with no button down is a hover, not a moved touch.
    fixture.stage.touch({Kind::MouseMove, 0, 10, 10});
    fixture.stage.enterFrame();
    EXPECT_EQ(phases, std::vector<std::string>{"hover"});
    phases.clear();
    // Three inputs before one frame give four phases. None is merged with another although they
    // share an id, and after the button is released the pointer still hovers over the stage.
    fixture.stage.touch({Kind::MouseDown, 0, 10, 10});
    fixture.stage.touch({Kind::MouseMove, 0, 12, 10});
    fixture.stage.touch({Kind::MouseUp, 0, 12, 10});
    fixture.stage.enterFrame();
    EXPECT_EQ(phases, (std::vector<std::string>{"began", "moved", "ended", "hover"}));
}

TEST_F(SceneGraphTest, HandCursorFollowsThePointerOverAnObjectThatAsksForIt)
{
    auto graph = make();
    fixture.loop.poll();
    graph->start();
    auto button = std::make_shared<Quad>(100, 100);
    button->setUseHandCursor(true);
    // The cast relies on the fixture's root class making a Sprite.
    static_cast<Sprite*>(graph->root())->addChild(button);
    using Kind = platform::NativeTouch::Kind;
    struct Step {
        double x, y;
        platform::MouseCursor expected;
    };
    // The button covers 0 to 100 both ways, so the first and last points are on it and the middle
    // one is off it. Returning to it shows that the cursor is set again after a reset.
    const Step steps[] = {{10, 10, platform::MouseCursor::Hand},
                          {300, 200, platform::MouseCursor::Auto},
                          {50, 50, platform::MouseCursor::Hand}};
    for (const Step& step : steps) {
        fixture.stage.touch({Kind::MouseMove, 0, step.x, step.y});
        fixture.loop.advance(16);
        fixture.stage.enterFrame();
        EXPECT_EQ(fixture.stage.mouseCursor(), step.expected) << step.x << "," << step.y;
    }
    button->setUseHandCursor(false);
    // The last step left the hand cursor on, so it is reset first. It then stays Auto only if the
    // move over the button does not ask for the hand again.
    fixture.stage.setMouseCursor(platform::MouseCursor::Auto);
    fixture.stage.touch({Kind::MouseMove, 0, 20, 20});
    fixture.stage.enterFrame();
    EXPECT_EQ(fixture.stage.mouseCursor(), platform::MouseCursor::Auto) << "no longer asked for";
}

TEST_F(SceneGraphTest, PrimaryTouchPointIsLeftToTheMouseOnDevicesWithACursor)
{
    platform::NativeApplication application; // holds the input mode
    // Must come before the graph is made, because the switch throws while an instance is current.
    SceneGraph::setMultitouchEnabled(true);
    fixture.stage.setHasMouseCursor(true);
    auto graph = make();
    fixture.loop.poll();
    graph->start();
    std::vector<std::int32_t> ids;
    graph->stage()->addEventListener(TouchEvent::TOUCH, [&](Event& e) {
        for (const auto& t : static_cast<TouchEvent&>(e).touches())
            ids.push_back(t->id());
    });
    using Kind = platform::NativeTouch::Kind;
    // The last argument marks the primary touch point. With a mouse cursor present, touch 5 is
    // dropped, since the mouse reports that pointer already, and only touch 6 reaches the stage.
    fixture.stage.touch({Kind::TouchBegin, 5, 10, 10, 1, 1, 1, true});
    fixture.stage.touch({Kind::TouchBegin, 6, 20, 10, 1, 1, 1, false});
    fixture.stage.enterFrame();
    EXPECT_EQ(ids, std::vector<std::int32_t>{6});
    // The graph has to go first, or turning the switch off would throw.
    graph.reset();
    SceneGraph::setMultitouchEnabled(false);
}

TEST_F(SceneGraphTest, KeysAreBroadcastOnlyWhileStarted)
{
    auto graph = make();
    fixture.loop.poll();
    int keys = 0;
    auto child = std::make_shared<Sprite>();
    graph->stage()->addChild(child);
    // Listening on a child, not on the stage, shows that keys are broadcast down the display tree.
    child->addEventListener(KeyboardEvent::KEY_DOWN, [&](Event& e) {
        ++keys;
        static_cast<KeyboardEvent&>(e).preventDefault();
    });
    // One key object is sent twice. The scene event's preventDefault is written back to it, which
    // is how the native side learns that the key was handled.
    platform::NativeKey key{true, 0, platform::KeyCode::BACK};
    fixture.stage.key(key);
    EXPECT_EQ(keys, 0);
    graph->start();
    fixture.stage.key(key);
    EXPECT_EQ(keys, 1);
    EXPECT_TRUE(key.defaultPrevented);
}

TEST_F(SceneGraphTest, StopKeepsDrawingUnlessRenderingIsSuspended)
{
    auto graph = make();
    fixture.loop.poll();
    watchFrames(*graph);
    graph->start();
    // A plain stop ends the advance of time but still draws, hence one present and no passed time.
    // With true the next frame is not drawn either, and the count stays at 1.
    graph->stop();
    fixture.stage.enterFrame();
    EXPECT_TRUE(passed.empty());
    EXPECT_EQ(fixture.context()->counters().presents, 1);
    graph->stop(true);
    fixture.stage.enterFrame();
    EXPECT_EQ(fixture.context()->counters().presents, 1);
    // If the clock kept running while stopped, the next frame would report the capped 1.0 and not
    // 0.05.
    fixture.loop.advance(3000);
    graph->start(); // the frame clock restarts
    fixture.loop.advance(50);
    fixture.stage.enterFrame();
    ASSERT_EQ(passed.size(), 1u);
    EXPECT_NEAR(passed[0], 0.05, 1e-9);
}

TEST_F(SceneGraphTest, StatsShownBeforeTheContextAppearAtTopLeftWithTheRoot)
{
    auto graph = make();
    // The request is remembered until the root exists, so showStats stays false up to the poll.
    graph->setShowStats(true);
    EXPECT_FALSE(graph->showStats());
    fixture.loop.poll();
    ASSERT_TRUE(graph->showStats());
    EXPECT_EQ(graph->statsDisplay()->x(), 0.0);
    EXPECT_EQ(graph->statsDisplay()->y(), 0.0);
    // At scale 2 the display takes 100 x 50 units, so the bottom right corner of the 400 x 300
    // stage puts it at 300, 250.
    graph->showStatsAt("right", "bottom", 2.0);
    EXPECT_DOUBLE_EQ(graph->statsDisplay()->x(), 400 - 100.0);
    EXPECT_DOUBLE_EQ(graph->statsDisplay()->y(), 300 - 50.0);
    graph->setShowStats(false);
    EXPECT_FALSE(graph->showStats());
    // Hiding takes the display off the stage but keeps the object for the next time it is shown.
    EXPECT_NE(graph->statsDisplay(), nullptr);
    graph->setShowStats(true);
    EXPECT_TRUE(graph->showStats());
}

TEST_F(SceneGraphTest, StaticSwitchesFailWhileAnInstanceIsCurrent)
{
    // With no current instance the static getters fall back to a scale of 1 and to null, so
    // callers must check the pointers.
    EXPECT_EQ(SceneGraph::currentContentScaleFactor(), 1.0);
    EXPECT_EQ(SceneGraph::currentJuggler(), nullptr);
    EXPECT_EQ(SceneGraph::currentContext(), nullptr);
    auto graph = make();
    EXPECT_EQ(SceneGraph::current(), graph.get());
    EXPECT_THROW(SceneGraph::setMultitouchEnabled(true), base::IllegalOperationError);
    EXPECT_FALSE(SceneGraph::multitouchEnabled());
    EXPECT_FALSE(graph->handleLostContext()) << "off unless its maker says";
    // Disposing clears the current instance at once, without waiting for the destructor.
    graph->dispose();
    EXPECT_EQ(SceneGraph::current(), nullptr);
    SceneGraph handling(fixture.rootClass(), &fixture.stage, nullptr, "auto", base::Value("baselineConstrained"),
                        SceneSettings{.handleLostContext = true});
    EXPECT_TRUE(handling.handleLostContext()) << "the host its textures ask";
}

TEST_F(SceneGraphTest, MultitouchEnabledIsThePlatformsInputMode)
{
    EXPECT_FALSE(SceneGraph::multitouchEnabled()) << "no application: the mouse";
    platform::NativeApplication application;
    // Runs true before false, so the platform's mode is back to false before the direct change
    // below.
    for (const bool value : {true, false}) {
        SceneGraph::setMultitouchEnabled(value);
        EXPECT_EQ(platform::NativeStage::multitouchInput(), value) << "reaches the platform before any instance";
        EXPECT_EQ(SceneGraph::multitouchEnabled(), value);
    }
    platform::NativeStage::setMultitouchInput(true);
    EXPECT_TRUE(SceneGraph::multitouchEnabled()) << "reads the platform";
    platform::NativeStage::setMultitouchInput(false);
}

TEST_F(SceneGraphTest, SharedContextNeedsTheProfileAndInitialisesAfterOneMillisecond)
{
    auto first = make();
    fixture.loop.poll();
    // The stage already has the first graph's context, so there is nothing to try profiles on and
    // "auto" is rejected. A definite profile has to be named.
    EXPECT_THROW(make(base::Value("auto")), base::ArgumentError);
    auto second = make(base::Value("baseline"));
    EXPECT_TRUE(second->shareContext());
    // Initialisation waits for the loop, so a listener added after the constructor still gets the
    // create event.
    int creates = 0;
    second->addEventListener(Event::CONTEXT3D_CREATE, [&] { ++creates; });
    fixture.loop.advance(1);
    EXPECT_EQ(creates, 1);
    // Disposing the context here would take it away from the first graph, which is still using it.
    second.reset(); // a shared context is not disposed
    EXPECT_NE(fixture.stage.surface().context(), nullptr);
}

TEST_F(SceneGraphTest, DisposeLeavesTheNativeStageAlone)
{
    auto graph = make();
    fixture.loop.poll();
    EXPECT_EQ(fixture.stage.overlays().size(), 1u);
    // Takes back what the graph added to the stage: its overlay and its frame and touch listeners.
    // The context goes as well, because this graph requested it itself and does not share it.
    graph->dispose();
    EXPECT_EQ(fixture.stage.overlays().size(), 0u);
    EXPECT_EQ(fixture.stage.onEnterFrame.size(), 0u);
    EXPECT_EQ(fixture.stage.onTouch.size(), 0u);
    EXPECT_EQ(fixture.stage.surface().context(), nullptr);
    fixture.stage.enterFrame(); // nothing listens
}

} // namespace
} // namespace kv::scene
