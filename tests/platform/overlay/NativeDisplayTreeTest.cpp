/*
 * Checks overlay nodes through their coverage answers, frame numbers and the pixels they leave in
 * a zeroed RGBA buffer. Sheets come from one helper that gives frame n the grey 10 * n, so a pixel
 * tells which frame was drawn. Time moves only when a test calls advanceTime or enterFrame. Most
 * trees hang from an overlay's root and are drawn by composite, while the last two tests drive
 * clips directly, to keep the timeline apart from the pixels.
 */
#include <gtest/gtest.h>

#include "platform/overlay/NativeClip.h"
#include "platform/overlay/NativeOverlay.h"
#include "platform/overlay/NativeRect.h"
#include "platform/overlay/NativeSprite.h"
#include "platform/overlay/NativeText.h"

namespace kv::platform {
namespace {

// Alpha starts at zero too, so an untouched pixel reads 0 and comparing with a second blank buffer
// shows that nothing was drawn.
PixelBuffer blank(int w, int h)
{
    return PixelBuffer{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w * h * 4), 0)};
}

// A sheet of `frames` 2 × 2 frames, two to a row, frame i filled with grey level 10 * (i + 1).
std::shared_ptr<NativeClip::Sheet> sheet(int frames)
{
    auto s = std::make_shared<NativeClip::Sheet>();
    s->frameWidth = s->frameHeight = 2;
    s->frames = frames;
    s->width = 4;
    // Rounds the row count up, so an odd last frame still gets a row: 5 frames give 3 rows and a
    // height of 6, with the last cell left transparent.
    s->height = ((frames + 1) / 2) * 2;
    s->rgba.assign(static_cast<std::size_t>(s->width * s->height * 4), 0);
    for (int f = 0; f < frames; ++f)
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x) {
                // Frame f sits in row f / 2 and column f % 2. For f = 3, y = 1, x = 0 the pixel is
                // (2 + 1) * 4 + 2 = 14, so its bytes start at 56.
                const auto i = static_cast<std::size_t>((((f / 2) * 2 + y) * s->width + (f % 2) * 2 + x) * 4);
                s->rgba[i] = s->rgba[i + 1] = s->rgba[i + 2] = static_cast<std::uint8_t>(10 * (f + 1));
                s->rgba[i + 3] = 255;
            }
    return s;
}

TEST(NativeDisplayTree, AnOpaqueBackgroundThatHoldsTheWholeFrameCoversIt)
{
    // A 100 x 50 frame; the clip's black box placed, scaled and shown as each case says, inside a sprite at (2, 0).
    struct Case {
        const char* name;
        double x, y, scale;
        bool background;
        bool visible;
        bool covers;
    };
    // The holder's 2 is added to x, so x = -2 puts the box at 0 to 100. At scale 2 with (-12, -10)
    // it spans -10 to 190 across and -10 to 90 down. With x = -1 it starts at 1 and leaves column
    // 0 bare.
    const Case cases[] = {
        {"exactly the frame", -2, 0, 1, true, true, true}, {"scaled past its edges", -12, -10, 2, true, true, true},
        {"a pixel short", -1, 0, 1, true, true, false},    {"drawn only from the sheet", -2, 0, 1, false, true, false},
        {"hidden", -2, 0, 1, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NativeOverlay overlay;
        auto holder = std::make_shared<NativeSprite>();
        holder->setX(2);
        auto clip = std::make_shared<NativeClip>(sheet(1), NativeClip::Box{0, 0, 100, 50});
        // Without a background the clip has only its sheet for the same box, and that does not
        // count as covering, even though the frame's pixels are opaque.
        if (c.background)
            clip->setBackground(100, 50, 0x000000);
        clip->setX(c.x);
        clip->setY(c.y);
        clip->setScaleX(c.scale);
        clip->setScaleY(c.scale);
        clip->setVisible(c.visible);
        holder->addChild(clip);
        overlay.root().addChild(holder);
        EXPECT_EQ(overlay.coversFrame(100, 50), c.covers);
    }
}

TEST(NativeDisplayTree, ClipStepsAtTheStageRateAndRunsItsFrameScript)
{
    NativeOverlay overlay;
    // One period is 1/30 s, so the first step of 1/60 s leaves the clip on frame 1 and the second
    // completes the period.
    overlay.setFrameRate(30);
    auto clip = std::make_shared<NativeClip>(sheet(5), NativeClip::Box{0, 0, 8, 8});
    int scripts = 0;
    // Scripts are keyed by the same 1-based number that currentFrame reports.
    clip->addFrameScript(4, [&] {
        ++scripts;
        clip->stop();
    });
    overlay.root().addChild(clip);
    overlay.advanceTime(1.0 / 60);
    EXPECT_EQ(clip->currentFrame(), 1) << "half a frame period";
    overlay.advanceTime(1.0 / 60);
    EXPECT_EQ(clip->currentFrame(), 2);
    // Ten seconds are 300 periods, but two steps from frame 2 reach the script on frame 4. Its
    // stop holds the clip there, so the script runs once and not again on each loop.
    overlay.advanceTime(10.0);
    EXPECT_EQ(clip->currentFrame(), 4) << "a stall replays a few frames at most, and the script stopped it";
    EXPECT_EQ(scripts, 1);
    PixelBuffer frame = blank(8, 8);
    overlay.composite(frame);
    // Frame 4 is grey 10 * 4 = 40 = 0x28, and pixel packs red, green, blue and alpha from the top
    // byte down.
    EXPECT_EQ(frame.pixel(7, 7), 0x282828FFu) << "frame 4's grey, scaled from 2 × 2 to 8 × 8";
}

TEST(NativeDisplayTree, ChildrenDrawInOrderWithNestedScaleAndTheTopmostTouchableIsClicked)
{
    NativeOverlay overlay;
    overlay.setStageSize(100, 100);
    auto container = std::make_shared<NativeSprite>();
    container->setX(10);
    container->setScaleX(2);
    container->setScaleY(2);
    // Sizes double and shift right by 10: the red rectangle lands on x 10 to 30, y 0 to 20, and
    // the green one on x 10 to 20, y 0 to 10.
    auto bottom = std::make_shared<NativeRect>(10, 10, 0xFF0000);
    auto top = std::make_shared<NativeRect>(5, 5, 0x00FF00);
    top->setTouchable(true);
    bottom->setTouchable(true);
    container->addChild(top);
    // Inserting at 0 moves the green one up to index 1, so it is drawn later and wins where they
    // overlap.
    container->addChildAt(bottom, 0);
    int added = 0;
    // Connected before the container joins the root, because the signal is raised during that
    // addChild and a later handler would miss it.
    container->onAddedToStage.connect([&] { ++added; });
    overlay.root().addChild(container);
    EXPECT_EQ(added, 1);
    EXPECT_EQ(container->getChildIndex(bottom.get()), 0);
    EXPECT_DOUBLE_EQ(container->width(), 20);
    PixelBuffer frame = blank(40, 40);
    overlay.composite(frame);
    EXPECT_EQ(frame.pixel(11, 1), 0x00FF00FFu);
    EXPECT_EQ(frame.pixel(25, 15), 0xFF0000FFu);
    EXPECT_EQ(frame.pixel(31, 1), 0u);
    int clicks = 0;
    top->onClick.connect([&] { ++clicks; });
    // The point (12, 2) is (1, 1) inside the container, which both rectangles hold. At (35, 35)
    // there is neither, so that click answers false.
    EXPECT_TRUE(overlay.click(12, 2));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(overlay.click(35, 35));
    EXPECT_TRUE(container->removeChild(top.get()));
    EXPECT_FALSE(top->parent());
    EXPECT_FALSE(container->removeChild(top.get()));
}

TEST(NativeDisplayTree, TextDrawsThroughTheTextEngineAndAutoSizes)
{
    auto text = std::make_shared<NativeText>();
    TextFormat format;
    format.size = 20;
    format.color = 0xFFFFFF;
    text->setDefaultTextFormat(format);
    text->setAutoSize(true);
    text->setText("Hello 世界");
    EXPECT_GT(text->width(), 40);
    EXPECT_GT(text->height(), 20);
    NativeOverlay overlay;
    overlay.root().addChild(text);
    PixelBuffer frame = blank(200, 60);
    overlay.composite(frame);
    int lit = 0;
    // The top byte of a pixel is red, which white text raises, so this counts the pixels that
    // glyphs cover by more than about half.
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 200; ++x)
            lit += (frame.pixel(x, y) >> 24) > 0x80;
    EXPECT_GT(lit, 30) << "no glyph pixels: is a system font installed?";
    text->setVisible(false);
    PixelBuffer hidden = blank(200, 60);
    overlay.composite(hidden);
    EXPECT_EQ(hidden.rgba, blank(200, 60).rgba);
}

TEST(NativeDisplayTree, ALoadedSheetIsMadeOnceWhenTheClipIsFirstDrawn)
{
    int loads = 0;
    // The frame count is given beside the loader, so the timeline can step before a sheet exists.
    NativeClip clip(NativeClip::Box{0, 0, 8, 8}, 5, [&] {
        ++loads;
        return std::shared_ptr<const NativeClip::Sheet>(sheet(5));
    });
    clip.enterFrame();
    clip.enterFrame();
    EXPECT_EQ(clip.currentFrame(), 3);
    EXPECT_EQ(loads, 0) << "the timeline runs without the pixels";
    PixelBuffer frame = blank(8, 8);
    clip.render(frame, {});
    clip.render(frame, {});
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(frame.pixel(7, 7), 0x1E1E1EFFu) << "frame 3's grey";

    int failedLoads = 0;
    NativeClip none(NativeClip::Box{0, 0, 8, 8}, 3, [&] {
        ++failedLoads;
        // A null answer is remembered just as a sheet is: the second render neither asks again nor
        // draws.
        return nullptr;
    });
    PixelBuffer empty = blank(8, 8);
    none.render(empty, {});
    none.render(empty, {});
    EXPECT_EQ(failedLoads, 1) << "a sheet that is not there is not asked for again";
    EXPECT_EQ(empty.rgba, blank(8, 8).rgba);
}

TEST(NativeDisplayTree, SheetsThatDoNotFitDrawNothingButKeepTheTimeline)
{
    auto bad = sheet(4);
    bad->frames = 9; // more frames than the sheet holds
    // The sheet is 4 x 4 pixels with room for four cells, so a count of nine would index past its
    // bytes. The clip then draws none of it, not even frame 1, which does fit.
    NativeClip clip(bad, NativeClip::Box{0, 0, 4, 4});
    NativeClip none(nullptr, NativeClip::Box{0, 0, 4, 4}, 3);
    EXPECT_EQ(none.totalFrames(), 3);
    none.enterFrame();
    none.enterFrame();
    // The third step goes from frame 3 back to 1, with the length taken from the constructor's
    // last argument.
    none.enterFrame();
    EXPECT_EQ(none.currentFrame(), 1) << "loops after the last frame";
    PixelBuffer frame = blank(4, 4);
    clip.render(frame, {});
    none.render(frame, {});
    EXPECT_EQ(frame.rgba, blank(4, 4).rgba);
}

} // namespace
} // namespace kv::platform
