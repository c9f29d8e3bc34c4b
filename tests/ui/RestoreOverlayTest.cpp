/*
 * Shows the restore-loading picture on a native overlay stage and checks when it leaves, how it
 * scales and what happens without a RestoreOverlay. A scripted environment answers the overlay's
 * questions from the fixture's frame counter, so a case is written as functions of the frame
 * number. The static calls of RestoreLoadingFUI reach the overlay through the RestoreOverlay the
 * fixture holds; once that is gone they show nothing.
 */
#include "ui/restore/RestoreLoadingFUI.h"

#include "ui/restore/RestoreOverlay.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "engine/basic/KvEng.h"
#include "engine/basic/SceneStageScaleMode.h"
#include "platform/overlay/NativeOverlay.h"
#include "tests/scene/core/SceneGraphTestSupport.h"
#include "tests/support/TestRun.h"
#include "tests/ui/UiTestSupport.h"

namespace kv::ui {
namespace {

// The program as the overlay sees it: what the case sets for the frame it is on.
struct ScriptedRestore : RestoreEnvironment {
    bool isSuspended() const override { return suspended(*frame); }
    std::int32_t reuploadCount() const override { return reuploads(*frame); }
    // Points at the fixture's counter and must be set before the first query, as both overrides
    // dereference it.
    const int* frame = nullptr;
    std::function<int(int)> reuploads = [](int) { return 0; };
    std::function<bool(int)> suspended = [](int) { return false; };
};

class RestoreOverlayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        kv::test::startEngine(fixture);
        // Twice the fixture's width of 1152 and one and a half times its height of 768, so the two
        // scales differ and a mix-up of the axes shows.
        overlay.setStageSize(2304, 1152);
        overlay.setFrameRate(30);
        environment.frame = &frame;
        restore.emplace(environment, &overlay);
    }
    void TearDown() override { restore.reset(); }
    // Runs native frames until the overlay leaves; the frame it left on, or 0 when it stayed `limit` frames.
    int framesUntilClosed(int limit = 200)
    {
        // Counts in the member, not a local, because the environment reads it while the frame is
        // being advanced.
        for (frame = 1; frame <= limit; ++frame) {
            // The extra nanosecond keeps rounding from leaving a step just short of one frame at
            // 30 per second.
            overlay.advanceTime(1.0 / 30 + 1e-9);
            if (!RestoreLoadingFUI::currentFUI())
                return frame;
        }
        return 0;
    }

    test::HeadlessStageFixture fixture{1152, 768};
    kv::test::UiRun m_run;
    platform::NativeOverlay overlay;
    int frame = 0;
    ScriptedRestore environment;
    // Declared after the environment and the overlay it is given, so it is destroyed before them.
    std::optional<RestoreOverlay> restore;
};

TEST_F(RestoreOverlayTest, ClosesAfterTheGraceOrOnceReuploadsEnd)
{
    struct Case {
        const char* name;
        std::function<int(int)> reuploads;
        std::function<bool(int)> suspended;
        int closesOn;
    };
    // The grace is 30 counted frames. Re-uploads up to frame 40 outlast it, so the picture leaves
    // on 41; one on frame 30 is over by 31 and adds nothing. With frames 1-10 suspended, the 30
    // counted ones are 11-40, which again gives 41.
    const Case cases[] = {
        {"no re-upload: the 31st frame", [](int) { return 0; }, [](int) { return false; }, 31},
        {"re-uploads on frames 5-40: the first frame without", [](int f) { return f >= 5 && f <= 40 ? 2 : 0; },
         [](int) { return false; }, 41},
        {"a re-upload late in the grace", [](int f) { return f == 30 ? 1 : 0; }, [](int) { return false; }, 31},
        {"suspended for 10 frames: not counted", [](int) { return 0; }, [](int f) { return f <= 10; }, 41},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        environment.reuploads = c.reuploads;
        environment.suspended = c.suspended;
        RestoreLoadingFUI::onContextCreate();
        ASSERT_TRUE(RestoreLoadingFUI::currentFUI());
        EXPECT_EQ(RestoreLoadingFUI::currentFUI()->stage(), &overlay);
        EXPECT_EQ(framesUntilClosed(), c.closesOn);
        EXPECT_EQ(overlay.root().numChildren(), 0u);
    }
}

TEST_F(RestoreOverlayTest, StretchesOverTheNativeStageAndAShowingRestartsTheGrace)
{
    RestoreLoadingFUI::showRestoreLoadingUI();
    RestoreLoadingFUI* fui = RestoreLoadingFUI::currentFUI();
    ASSERT_TRUE(fui);
    EXPECT_EQ(fui->scaleX(), 2);
    EXPECT_EQ(fui->scaleY(), 1.5);
    overlay.setStageSize(1152, 768);
    // A resize while the picture shows scales it again at once: 1152 / 1152 = 1.
    EXPECT_EQ(fui->scaleX(), 1);
    for (frame = 1; frame <= 20; ++frame)
        overlay.advanceTime(1.0 / 30 + 1e-9);
    RestoreLoadingFUI::showRestoreLoadingUI();
    EXPECT_EQ(RestoreLoadingFUI::currentFUI(), fui); // the same overlay
    // Counted from the second showing. Had the 20 frames already run still counted, it would leave
    // on the 11th.
    EXPECT_EQ(framesUntilClosed(), 31);
}

// The run's overlay closes its picture when the run drops it; without one nothing shows and nothing is left
// listening to the frames.
TEST_F(RestoreOverlayTest, DroppingTheRunsOverlayClosesItAndNothingShowsWithoutOne)
{
    RestoreLoadingFUI::showRestoreLoadingUI();
    ASSERT_TRUE(RestoreLoadingFUI::currentFUI());
    EXPECT_EQ(overlay.root().numChildren(), 1u);
    restore.reset();
    EXPECT_EQ(RestoreOverlay::current(), nullptr);
    EXPECT_EQ(RestoreLoadingFUI::currentFUI(), nullptr);
    EXPECT_EQ(overlay.root().numChildren(), 0u);
    RestoreLoadingFUI::onContextCreate();
    RestoreLoadingFUI::showRestoreLoadingUI();
    EXPECT_EQ(overlay.root().numChildren(), 0u);
    // Frames still run here, so a listener left behind would get its chance to put the picture
    // back.
    for (frame = 1; frame <= 3; ++frame)
        overlay.advanceTime(1.0 / 30 + 1e-9);
    EXPECT_EQ(overlay.root().numChildren(), 0u);
}

} // namespace
} // namespace kv::ui
