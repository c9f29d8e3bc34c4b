// The debug log's overlay drawn into the native overlay layer.
#include <gtest/gtest.h>

#include "base/Debugger.h"
#include "platform/overlay/NativeOverlay.h"
#include "scene/text/DebugPanel.h"

using namespace kv::scene;
using kv::base::Debugger;

namespace {

// Red ink (the panel's only colour) inside the rectangle.
int redInk(const kv::platform::PixelBuffer& pixels, int x0, int y0, int x1, int y1)
{
    int count = 0;
    for (int y = y0; y < std::min(y1, pixels.height); ++y)
        for (int x = x0; x < std::min(x1, pixels.width); ++x) {
            const std::uint32_t p = pixels.pixel(x, y);
            count += (p & 0xFF) > 128 && (p >> 24) > 128 && ((p >> 16) & 0xFF) < 64;
        }
    return count;
}

TEST(DebugPanelTest, DrawsCountersAndTheLastTenLines)
{
    Debugger model(true);
    kv::platform::NativeOverlay overlay;
    {
        DebugPanel panel(model, overlay);
        EXPECT_EQ(panel.image().pixels.width, 0); // nothing before the stage
        panel.onAddedToStage(1000);
        const auto& pixels = panel.image().pixels;
        EXPECT_EQ(pixels.width, 750);
        EXPECT_EQ(pixels.height, 340);
        EXPECT_GT(redInk(pixels, 0, 0, 200, 40), 20);
        EXPECT_EQ(redInk(pixels, 0, 40, 750, 340), 0);

        for (int i = 1; i <= 11; ++i)
            model.appendLog("line", i);
        panel.onFrame(1016, 5242880);
        EXPECT_EQ(model.texts().front(), "line 2\n");
        EXPECT_GT(redInk(pixels, 0, 40, 750, 340), 100);

        // Nothing changed: no new drawing.
        const int redraws = panel.redraws();
        panel.onFrame(1032, 5242880);
        EXPECT_EQ(panel.redraws(), redraws);

        // A whole second of frames shows the count.
        for (std::int64_t t = 1048; t <= 2100; t += 16)
            panel.onFrame(t, 5242880);
        EXPECT_EQ(panel.fpsText().rfind("fps: ", 0), 0u);
        EXPECT_NE(panel.fpsText(), "fps: 0");
        EXPECT_EQ(model.mem().text, "mem: 5.000(mb)");

        // Log text is shown, not followed.
        model.appendLog("<img src=\"http://127.0.0.1:1/x.png\"> <font color='#00FF00'");
        EXPECT_NO_THROW(panel.onFrame(2116, 5242880));

        panel.onRemovedFromStage();
        EXPECT_EQ(panel.image().pixels.width, 0);
        panel.onAddedToStage(3000);
        EXPECT_GT(panel.image().pixels.width, 0);
    }
    // The overlay keeps the image, empty once the panel is gone.
    ASSERT_EQ(overlay.numChildren(), 1u);
}

TEST(DebugPanelTest, WithoutTheWatcherOnlyTheCountersShow)
{
    Debugger first(true);
    Debugger model(false);
    kv::platform::NativeOverlay overlay;
    DebugPanel panel(model, overlay);
    panel.onAddedToStage(0);
    EXPECT_EQ(panel.image().pixels.width, 200);
    EXPECT_EQ(panel.image().pixels.height, 40);
    EXPECT_GT(redInk(panel.image().pixels, 0, 0, 200, 40), 20);
}

} // namespace
