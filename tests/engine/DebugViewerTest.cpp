/*
 * Drives a DebugViewer on a headless stage and checks its bitmap, text and overlay image. The
 * clock is the fixture's `now` and the memory reading is a constant, so the results do not depend
 * on the machine. A test makes a viewer, puts it on the stage and calls frame(), which moves the
 * clock before the stage enters the frame.
 */
#include "engine/basic/DebugViewer.h"

#include <gtest/gtest.h>

#include "engine/basic/KvEng.h"
#include "tests/scene/core/SceneGraphTestSupport.h"
#include "tests/support/TestRun.h"

namespace kv::engine {
namespace {

constexpr std::uint32_t kRed = 0xFFFF0000;
// ARGB, as getPixel32() gives it. The overlay image is RGBA, where this same number is opaque red.
constexpr std::uint32_t kBlue = 0xFF0000FF;

class DebugViewerTest : public ::testing::Test {
protected:
    std::unique_ptr<DebugViewer> make(std::int32_t frameRate, std::int32_t maxHeight)
    {
        // The 77 bytes over 5 MB must vanish in the text, which reads "5m".
        return std::make_unique<DebugViewer>(
            fixture.stage, frameRate, maxHeight, [this] { return now; },
            [] { return std::uint64_t(5) * 1024 * 1024 + 77; });
    }
    // One frame `ms` after the previous one.
    void frame(std::int64_t ms)
    {
        now += ms;
        fixture.stage.enterFrame();
    }
    // Rows of the right-most column painted `color`.
    std::vector<std::int32_t> rows(const DebugViewer& viewer, std::uint32_t color, std::int32_t x = 99)
    {
        // Filled from the top down, so front() and back() are the ends of a bar. Column 99 is the
        // newest, 98 the frame before.
        std::vector<std::int32_t> found;
        for (std::int32_t y = 0; y < 100; ++y) {
            if (viewer.bitmapData().getPixel32(x, y) == color)
                found.push_back(y);
        }
        return found;
    }

    test::HeadlessStageFixture fixture;
    kv::test::EngineRun m_run;
    std::int64_t now = 0;
};

TEST_F(DebugViewerTest, BarsAndDotsByLateness)
{
    struct Case {
        const char* what;
        std::int32_t frameRate, maxHeight;
        std::int64_t elapsed;
        std::int32_t barTop, barBottom; // -1: no bar
        std::int32_t dot;
    };
    // At 25 frames a second a frame is due after 40 ms. The bar is 60 * late / maxHeight rows,
    // ending at row 98: 100 ms late at 500 gives 12 rows, 87 to 98. The dot sits at 99 - 60 * 40 /
    // elapsed, so 240 ms gives 89; an early frame counts as on time, 39.
    const Case cases[] = {
        {"on time", 25, 200, 40, -1, -1, 39},
        {"200 ms late", 25, 200, 240, 39, 98, 89},
        {"a little early", 25, 200, 30, -1, -1, 39},
        {"100 ms late at 500", 25, 500, 140, 87, 98, 82},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The viewer is made at time 0, so `elapsed` is its first frame's whole length.
        now = 0;
        auto viewer = make(c.frameRate, c.maxHeight);
        viewer->addToStage();
        frame(c.elapsed);
        const auto red = rows(*viewer, kRed);
        if (c.barTop < 0) {
            EXPECT_TRUE(red.empty());
        } else {
            // Only the ends are compared, because the dot may cover a row inside the bar, as row
            // 89 does at 200 ms late.
            ASSERT_FALSE(red.empty());
            EXPECT_EQ(red.front(), c.barTop);
            EXPECT_EQ(red.back(), c.barBottom);
        }
        EXPECT_EQ(rows(*viewer, kBlue), std::vector<std::int32_t>{c.dot});
        // The graph scrolls left one pixel a frame.
        frame(1000 / c.frameRate);
        // Rows 0 to 39 of older columns are cleared for the text, so a dot at 39 is gone by now.
        if (c.dot >= 40) {
            EXPECT_EQ(rows(*viewer, kBlue, 98), std::vector<std::int32_t>{c.dot});
        }
        if (c.barTop >= 0) {
            EXPECT_EQ(viewer->bitmapData().getPixel32(98, c.barBottom), kRed);
        }
        EXPECT_EQ(viewer->bitmapData().getPixel32(98, 39), 0u);
    }
}

TEST_F(DebugViewerTest, TextShowsTheFiveFrameAverage)
{
    // The text stays at zero for four frames. The fifth brings the sum to 4 * 40 + 60 = 220 ms: an
    // average of 44 ms, and 1000 / 44 cut to 22.
    auto viewer = make(25, 200);
    viewer->addToStage();
    for (int i = 0; i < 4; ++i) {
        frame(40);
        EXPECT_EQ(viewer->textField().text, "FPS:0 F5T:0\nMEM:5m Draw:0");
    }
    frame(60);
    EXPECT_EQ(viewer->textField().text, "FPS:22 F5T:44\nMEM:5m Draw:0");
    // Five frames within 5 ms: an average of 0 ms reads as the full rate.
    for (int i = 0; i < 5; ++i)
        frame(0);
    EXPECT_EQ(viewer->textField().text, "FPS:25 F5T:0\nMEM:5m Draw:0");
    // Older columns are cleared from the text area; the newest keeps its dot at y 39.
    for (std::int32_t y = 0; y < 40; ++y)
        EXPECT_EQ(viewer->bitmapData().getPixel32(98, y), 0u) << y;
    EXPECT_EQ(viewer->bitmapData().getPixel32(99, 39), kBlue);
    EXPECT_EQ(fixture.stage.overlays().size(), 1u);
}

TEST_F(DebugViewerTest, NothingChangesOffTheStage)
{
    auto viewer = make(25, 200);
    frame(240);
    EXPECT_TRUE(rows(*viewer, kRed).empty());
    EXPECT_TRUE(viewer->textField().text.empty());
    EXPECT_TRUE(fixture.stage.overlays().empty());

    viewer->addToStage();
    frame(240);
    // `auto` makes a copy here, so later drawing could not change both sides of the comparison.
    const auto before = viewer->bitmapData().pixels();
    const std::string text = viewer->textField().text;
    viewer->removeFromStage();
    frame(500);
    EXPECT_EQ(viewer->bitmapData().pixels(), before);
    EXPECT_EQ(viewer->textField().text, text);
    EXPECT_TRUE(fixture.stage.overlays().empty());
}

TEST_F(DebugViewerTest, TheOverlayImageFollowsTheBitmap)
{
    auto viewer = make(25, 200);
    viewer->addToStage();
    frame(240);
    // Straight RGBA of the overlay: (99, 98) is the bar's lowest pixel.
    EXPECT_EQ(viewer->image().pixels.pixel(99, 98), 0xFF0000FFu);
    // The dot is painted over the bar, which spans this row too.
    EXPECT_EQ(viewer->image().pixels.pixel(99, 89), 0x0000FFFFu);
    EXPECT_EQ(viewer->image().pixels.pixel(10, 98), 0u);
}

} // namespace
} // namespace kv::engine
