/*
 * Steps an action controller in whole milliseconds and checks which frame point, depth and
 * transform reach its display, and when the action restarts or ends. A point's timeP is a
 * percentage of the time given to doAction, not of the table's actTime. The controller is taken
 * from a RecordingDisplay, whose lists of calls, frames and depth changes show what it was told
 * and in which order.
 */
#include "engine/core/KvActionController.h"

#include <cmath>
#include <numbers>

#include "tests/engine/EngineCharTestSupport.h"

namespace kv::engine {
namespace {

using test::CharTest;
using test::RecordingDisplay;
using test::table;

// With an action time of 1000 ms the points fall at 0, 300 and 600 ms, and most of the expected
// numbers below rest on that.
constexpr const char* kThreePoints = R"({"attack":{"actTime":1000,"framePoint":[
    {"frame":0,"timeP":0},{"frame":1,"timeP":30},{"frame":2,"timeP":60}]}})";

class KvActionControllerTest : public CharTest {
protected:
    std::shared_ptr<RecordingDisplay> display(const char* json = kThreePoints)
    {
        return std::make_shared<RecordingDisplay>(table(json));
    }
};

TEST_F(KvActionControllerTest, PointsAreReachedAtTheirPercentages)
{
    auto d = display();
    KvActionController& c = *d->actionController();
    c.doAction("attack", 1000, 1);
    EXPECT_EQ(d->calls, (std::vector<std::string>{"do:attack"}));
    std::vector<std::int32_t> frameAt;
    for (int step = 1; step <= 10; ++step) {
        c.advanceTime(100);
        frameAt.push_back(c.currentFrame());
    }
    // A point counts as reached at its exact time: the third step, at 300 ms, already shows frame
    // 1, and the sixth, at 600 ms, shows frame 2. The end at 1000 ms leaves the last frame in
    // place.
    EXPECT_EQ(frameAt, (std::vector<std::int32_t>{0, 0, 1, 1, 1, 2, 2, 2, 2, 2}));
    EXPECT_EQ(d->calls, (std::vector<std::string>{"do:attack", "done:"}));
    EXPECT_EQ(c.currentAction(), "");
    // Ended: every later step reports the end again.
    c.advanceTime(100);
    EXPECT_EQ(d->calls.back(), "done:");
    EXPECT_EQ(d->calls.size(), 3u);
}

TEST_F(KvActionControllerTest, LoopsWrapTheTimeAndRestart)
{
    // Two steps of 520 ms make 1040 ms, which passes the end once and carries 40 ms into the next
    // round. With loop -1, eight steps make 4160 ms: four restarts after the first start, so five
    // calls and no end. A loop of 0 plays once, like 1.
    struct Case {
        std::int32_t loop;
        std::int32_t stepsOf520; // steps taken
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {2, 2, {"do:attack", "do:attack"}},
        {2, 4, {"do:attack", "do:attack", "done:"}},
        {1, 2, {"do:attack", "done:"}},
        {0, 2, {"do:attack", "done:"}},
        {-1, 8, {"do:attack", "do:attack", "do:attack", "do:attack", "do:attack"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.loop);
        auto d = display();
        KvActionController& c = *d->actionController();
        c.doAction("attack", 1000, k.loop);
        for (int i = 0; i < k.stepsOf520; ++i)
            c.advanceTime(520);
        EXPECT_EQ(d->calls, k.calls);
    }
    auto d = display();
    KvActionController& c = *d->actionController();
    c.doAction("attack", 1000, 2);
    c.advanceTime(700);
    c.advanceTime(340);
    // 700 + 340 = 1040 ms, so 40 ms carry over. The point index must go back from 2 to 0 with the
    // time, or the second round would stay on the last frame.
    EXPECT_EQ(c.currentActionTime(), 40);
    EXPECT_EQ(c.currentFrame(), 0);
    EXPECT_EQ(c.currentPointIndex(), 0);
}

TEST_F(KvActionControllerTest, ALongStepShowsOnlyTheLastPointPassed)
{
    auto d = display();
    KvActionController& c = *d->actionController();
    c.doAction("attack", 1000, 1);
    // Drops what the start of the action recorded, so that only the long step is judged.
    d->frames.clear();
    // The step passes both the 300 ms and the 600 ms point, yet frame 1 is never sent to the
    // display.
    c.advanceTime(700);
    EXPECT_EQ(d->frames, (std::vector<std::int32_t>{2}));
    EXPECT_EQ(c.currentFrame(), 2);
}

TEST_F(KvActionControllerTest, TheEndNeedsTheLastPointAndTheWholeTime)
{
    auto d = display();
    KvActionController& c = *d->actionController();
    c.doAction("attack", 1000, 1);
    // 800 ms is past the last point at 600 ms but short of the full 1000 ms, so the action is
    // still running.
    c.advanceTime(800);
    EXPECT_EQ(c.currentAction(), "attack");
    // A time of 0 ends at the first positive step.
    auto z = display();
    z->actionController()->doAction("attack", 0, 1);
    // With a length of 0 all the points fall at 0 ms, so a single millisecond reaches frame 2 and
    // ends the action.
    z->actionController()->advanceTime(1);
    EXPECT_EQ(z->calls.back(), "done:");
    EXPECT_EQ(z->actionController()->currentFrame(), 2);
}

TEST_F(KvActionControllerTest, DepthDeltasFollowThePoints)
{
    // The display is told differences, not absolute depths. In the first row depth goes 0 to 2
    // (+2), the point without a depth key leaves it alone, and 2 to 0 gives -2, so the display
    // ends at its starting depth. In the second row both points name frame 0, so the depth of 2 is
    // not applied.
    struct Case {
        const char* what;
        const char* json;
        std::vector<std::int32_t> changes;
    };
    const Case cases[] = {
        {"+2, nothing, -2",
         R"({"a":{"actTime":400,"framePoint":[{"frame":0,"timeP":0,"depth":0},
            {"frame":1,"timeP":25,"depth":2},{"frame":2,"timeP":50},{"frame":3,"timeP":75,"depth":0}]}})",
         {2, -2}},
        {"same frame refreshes no depth",
         R"({"a":{"actTime":400,"framePoint":[{"frame":0,"timeP":0,"depth":0},
            {"frame":0,"timeP":25,"depth":2}]}})",
         {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        auto d = display(k.json);
        const std::int32_t start = d->depth();
        d->actionController()->doAction("a", 400, 1);
        for (int i = 0; i < 4; ++i)
            d->actionController()->advanceTime(100);
        EXPECT_EQ(d->depthChanges, k.changes);
        EXPECT_EQ(d->depth(), start);
    }
}

// Unlike depth, which a point without the key leaves as it was, the transform falls back to its
// neutral values: no offset, skew or rotation, and scale 1.
TEST_F(KvActionControllerTest, APointWithoutKeysResetsTheTransform)
{
    auto d = display(R"({"a":{"actTime":100,"framePoint":[
        {"frame":0,"timeP":0,"rootOffsetX":-4,"rootOffsetY":"3","scaleX":2,"scaleY":"1.5","skewX":0.25,
         "skewY":0.5,"rotation":90},{"frame":1,"timeP":50}]}})");
    d->setModelRootX(64);
    d->actionController()->doAction("a", 100, 1);
    // The root offset is added to the model root: 64 + (-4) = 60. Offsets and scales may be
    // written as numbers or as strings, and rotation is given in degrees and stored in radians.
    EXPECT_DOUBLE_EQ(d->pivotX(), 60);
    EXPECT_EQ(d->modelOffsetY(), 3);
    EXPECT_DOUBLE_EQ(d->scaleX(), 2);
    EXPECT_DOUBLE_EQ(d->scaleY(), 1.5);
    EXPECT_NEAR(d->rotation(), std::numbers::pi / 2, 1e-9);
    d->actionController()->advanceTime(50);
    EXPECT_DOUBLE_EQ(d->pivotX(), 64);
    EXPECT_EQ(d->modelOffsetY(), 0);
    EXPECT_DOUBLE_EQ(d->scaleX(), 1);
    EXPECT_DOUBLE_EQ(d->scaleY(), 1);
    EXPECT_DOUBLE_EQ(d->skewX(), 0);
    EXPECT_DOUBLE_EQ(d->skewY(), 0);
    EXPECT_DOUBLE_EQ(d->rotation(), 0);
}

TEST_F(KvActionControllerTest, SyncTakesTheOtherTimeAndShowsItsOwnPoint)
{
    auto body = display();
    auto part = display(R"({"attack":{"actTime":1000,"framePoint":[
        {"frame":5,"timeP":0},{"frame":6,"timeP":40},{"frame":7,"timeP":50}]}})");
    body->actionController()->doAction("attack", 1000, 1);
    body->actionController()->advanceTime(450);
    // Only the action and its time are taken over; the frame comes from the part's own table. At
    // 450 ms the part is past its 400 ms point but not its 500 ms one, so it shows frame 6 while
    // the body shows frame 1.
    part->actionController()->syncFromActionController(*body->actionController());
    EXPECT_EQ(part->actionController()->currentAction(), "attack");
    EXPECT_EQ(part->actionController()->currentActionTime(), 450);
    EXPECT_EQ(part->actionController()->currentFrame(), 6);
    EXPECT_EQ(part->calls.back(), "do:attack");
}

TEST_F(KvActionControllerTest, SettingTheTimeBackRewindsWithoutApplying)
{
    auto d = display();
    KvActionController& c = *d->actionController();
    c.doAction("attack", 1000, 1);
    c.advanceTime(650);
    d->frames.clear();
    // 650 ms had moved the index to point 2. Setting the time moves the index back to 0 but sends
    // no frame to the display.
    c.setCurrentActionTime(0);
    EXPECT_EQ(c.currentPointIndex(), 0);
    EXPECT_TRUE(d->frames.empty());
}

TEST_F(KvActionControllerTest, UnknownActionsAndTables)
{
    auto d = display();
    KvActionController& c = *d->actionController();
    EXPECT_EQ(c.getActionDefaultTime("walk"), 0);
    EXPECT_EQ(c.getActionDefaultTime("attack"), 1000);
    EXPECT_FALSE(c.hasAction("walk"));
    EXPECT_TRUE(c.hasAction("attack"));
    // Shown but never moving, never ending.
    c.doAction("walk", 100, 1);
    c.advanceTime(500);
    EXPECT_EQ(c.currentAction(), "walk");
    EXPECT_EQ(d->calls, (std::vector<std::string>{"do:walk"}));
}

} // namespace
} // namespace kv::engine
