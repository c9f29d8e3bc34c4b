/*
 * Checks the software bitmap and the block compression of textures against values worked out by
 * hand or pixel by pixel. The bitmap keeps two things beside its pixels: the ink, a rectangle
 * outside which all is blank, and texels a drawer may leave for later use. Each way of writing has
 * to keep both true, so the longer tests run tables of writes and check the state after each one.
 * Pixels are 0xAARRGGBB with straight alpha, while the copies give bytes in RGBA order,
 * premultiplied or straight. The compression tests compare whole encoded or decoded blocks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>

#include "platform/image/Image.h"
#include "tests/support/TestSupport.h"

#include "platform/image/BitmapData.h"
#include "platform/image/BlockCompression.h"

using kv::platform::BitmapData;
using kv::platform::BitmapTransform;

TEST(BitmapData, CreateFillAndCopyStayInside)
{
    // An opaque bitmap ignores the alpha it is given: 0x00123456 is stored as 0xFF123456. Reads
    // outside the bitmap give 0.
    BitmapData opaque(2, 2, false, 0x00123456);
    EXPECT_EQ(opaque.getPixel32(1, 1), 0xFF123456u);
    EXPECT_EQ(opaque.getPixel32(2, 0), 0u);
    EXPECT_EQ(BitmapData(0, 5).width(), 0);

    BitmapData bitmap(4, 4, true, 0);
    // The rectangle covers columns and rows -2 to 1, of which 0 and 1 lie inside, so (2, 2) stays
    // blank.
    bitmap.fillRect(-2, -2, 4, 4, 0x80FF0000);
    EXPECT_EQ(bitmap.getPixel32(1, 1), 0x80FF0000u);
    EXPECT_EQ(bitmap.getPixel32(2, 2), 0u);

    BitmapData target(3, 3, true, 0);
    target.copyPixels(bitmap, -1, 0, 10, 10, 0, 0); // source clipped: its column 0 lands at x 1
    EXPECT_EQ(target.getPixel32(0, 0), 0u);
    // Target column x shows source column x - 1. Source columns 0 and 1 are red down to row 1, so
    // (1, 0) and (2, 1) are red, while (2, 2) takes the blank (1, 2).
    EXPECT_EQ(target.getPixel32(1, 0), 0x80FF0000u);
    EXPECT_EQ(target.getPixel32(2, 1), 0x80FF0000u);
    EXPECT_EQ(target.getPixel32(2, 2), 0u);
    // Both copies miss the target entirely. They have to clip down to nothing without touching
    // memory outside it.
    target.copyPixels(bitmap, 0, 0, 4, 4, 100, 100);
    target.copyPixels(bitmap, 0, 0, 4, 4, -100, -100);

    // A disposed bitmap can still be asked: it has no width and reads as blank.
    bitmap.dispose();
    EXPECT_EQ(bitmap.width(), 0);
    EXPECT_EQ(bitmap.getPixel32(0, 0), 0u);
}

TEST(BitmapData, HalvingWithSmoothingAveragesPremultiplied)
{
    BitmapData source(2, 2, true, 0);
    source.setPixel32(0, 0, 0xFFFF0000);
    source.setPixel32(1, 0, 0xFFFF0000);
    source.setPixel32(0, 1, 0xFF0000FF);
    // (1, 1) stays transparent: it adds nothing to the colour, only lowers the alpha.
    BitmapData half(1, 1, true, 0);
    BitmapTransform scale;
    scale.a = scale.d = 0.5;
    // The four source pixels fall on one. Alpha is 255 * 3 / 4, or 0xBF, red 255 * 2 / 3 = 170 and
    // blue 85. Averaging straight colour would count the blank pixel as black and give a red of
    // only 127.
    half.draw(source, scale, true);
    // Alpha 3/4; colour (2 red + 1 blue) / 3 once the alpha is divided out.
    EXPECT_EQ(half.getPixel32(0, 0), 0xBFAA0055u);

    BitmapData nearest(4, 4, true, 0);
    BitmapTransform twice;
    twice.a = twice.d = 2;
    // Without smoothing each target pixel takes one source pixel, at half its coordinates rounded
    // down: (1, 1) reads (0, 0), (1, 3) reads (0, 1) and (3, 3) the blank (1, 1).
    nearest.draw(source, twice, false);
    EXPECT_EQ(nearest.getPixel32(1, 1), 0xFFFF0000u);
    EXPECT_EQ(nearest.getPixel32(1, 3), 0xFF0000FFu);
    EXPECT_EQ(nearest.getPixel32(3, 3), 0u);

    // Drawing blends over what is there.
    BitmapData over(1, 1, true, 0xFF00FF00);
    // Black at alpha 128 leaves 127 / 255 of what is below: green falls from 255 to 127, or 0x7F,
    // and the alpha stays full.
    BitmapData glass(1, 1, true, 0x80000000);
    over.draw(glass, BitmapTransform{}, false);
    EXPECT_EQ(over.getPixel32(0, 0), 0xFF007F00u);
}

TEST(BitmapData, PremultipliedCopyPadsWithTransparentBlack)
{
    BitmapData bitmap(1, 1, true, 0x80FF0000);
    std::vector<std::uint8_t> rgba;
    // Red 255 at alpha 128 becomes 128. The second column lies past the bitmap and is filled with
    // zeros.
    bitmap.copyPremultipliedRgba(2, 1, rgba);
    EXPECT_EQ(rgba, (std::vector<std::uint8_t>{128, 0, 0, 128, 0, 0, 0, 0}));

    // A buffer reused from a larger copy is cleared past the bitmap, below it too.
    rgba.assign(64, 0xFF);
    // The 64 bytes also have to shrink to 2 * 2 * 4 = 16, since the comparison covers the vector's
    // size.
    bitmap.copyPremultipliedRgba(2, 2, rgba);
    EXPECT_EQ(rgba, (std::vector<std::uint8_t>{128, 0, 0, 128, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    rgba.assign(64, 0xFF);
    // The straight copy leaves red at 255 beside alpha 128 and pads in the same way.
    bitmap.copyRgba(2, 1, rgba);
    EXPECT_EQ(rgba, (std::vector<std::uint8_t>{255, 0, 0, 128, 0, 0, 0, 0}));
}

TEST(BitmapData, PremultipliedCopyRoundsEveryColourAndAlphaToNearest)
{
    // Column c, row a: colour c in every channel at alpha a.
    BitmapData bitmap(256, 256, true, 0);
    for (std::uint32_t a = 0; a < 256; ++a)
        for (std::uint32_t c = 0; c < 256; ++c)
            bitmap.setPixel32(static_cast<std::int32_t>(c), static_cast<std::int32_t>(a),
                              a << 24 | c << 16 | c << 8 | c);
    std::vector<std::uint8_t> rgba;
    bitmap.copyPremultipliedRgba(256, 256, rgba);
    // Mismatches are counted and checked once, so a broken rounding gives one failure and not one
    // for each of 65536 pixels.
    int wrong = 0;
    for (std::uint32_t a = 0; a < 256; ++a)
        for (std::uint32_t c = 0; c < 256; ++c) {
            const std::uint8_t* p = rgba.data() + (a * 256 + c) * 4;
            // Adding 127 before dividing by 255 rounds to nearest: colour 2 at alpha 100 is 200 /
            // 255, about 0.78, and (200 + 127) / 255 gives 1. The divisor is odd, so no product
            // lies exactly halfway.
            const auto expected = static_cast<std::uint8_t>((c * a + 127) / 255);
            wrong += p[0] != expected || p[1] != expected || p[2] != expected || p[3] != a;
        }
    EXPECT_EQ(wrong, 0);
}

// Every write keeps the ink around what it made non-blank, a clear to 0 shrinks it only when it covers it, and
// the copies, which convert only the ink, give what converting each pixel gives.
TEST(BitmapData, InkCoversEveryNonBlankPixelAndCopiesConvertAsPixelByPixel)
{
    // The steps run in order on one bitmap, and inkEmpty tells what holds after the step on top of
    // all before it.
    struct Step {
        const char* what;
        std::function<void(BitmapData&)> write;
        bool inkEmpty;
    };
    BitmapData dot(2, 2, true, 0xC0336699);
    // The row step writes through what row() hands out, so the ink has to take in that row without
    // seeing the write itself. The copy to (5, -1) brings in only the dot's lower left pixel, at
    // (5, 0).
    const std::vector<Step> steps = {
        {"fresh", [](BitmapData&) {}, true},
        {"pixel", [](BitmapData& b) { b.setPixel32(4, 3, 0x80FF8040); }, false},
        {"blank pixel", [](BitmapData& b) { b.setPixel32(0, 0, 0); }, false},
        {"fill past the edge", [](BitmapData& b) { b.fillRect(-3, 1, 5, 2, 0xFF10E0A0); }, false},
        {"clear inside", [](BitmapData& b) { b.fillRect(1, 1, 1, 1, 0); }, false},
        {"row", [](BitmapData& b) { b.row(4)[5] = 0x01020304; }, false},
        {"copy", [&](BitmapData& b) { b.copyPixels(dot, 0, 0, 2, 2, 5, -1); }, false},
        {"draw",
         [&](BitmapData& b) {
             // An unscaled draw moved by two: the dot covers columns and rows 2 and 3.
             b.draw(dot, BitmapTransform{1, 0, 0, 1, 2, 2});
         },
         false},
        {"clear all", [](BitmapData& b) { b.fillRect(0, 0, 6, 5, 0); }, true},
        {"pixel again", [](BitmapData& b) { b.setPixel32(5, 0, 0x7F000000); }, false},
        {"clear past it", [](BitmapData& b) { b.fillRect(-1, -1, 100, 100, 0); }, true},
    };
    BitmapData bitmap(6, 5, true, 0);
    std::vector<std::uint8_t> premultiplied, straight;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.write(bitmap);
        const BitmapData::Ink ink = bitmap.ink();
        EXPECT_EQ(ink.empty(), step.inkEmpty);
        // More bytes than the 7 * 6 * 4 = 168 needed, all of them non-zero, so anything a copy
        // fails to clear or cut off shows.
        premultiplied.assign(300, 0xEE);
        straight.assign(300, 0xEE);
        // One column and one row more than the bitmap has. getPixel32 gives 0 there, so the loop
        // below expects zeros as padding.
        bitmap.copyPremultipliedRgba(7, 6, premultiplied);
        bitmap.copyRgba(7, 6, straight);
        ASSERT_EQ(premultiplied.size(), 7u * 6 * 4);
        ASSERT_EQ(straight.size(), premultiplied.size());
        for (std::int32_t y = 0; y < 6; ++y)
            for (std::int32_t x = 0; x < 7; ++x) {
                const std::uint32_t argb = bitmap.getPixel32(x, y);
                // x1 and y1 are exclusive. The check goes one way only: blank pixels may lie
                // inside the ink, as after the clear in the middle, but nothing else may lie
                // outside it.
                if (x < ink.x0 || x >= ink.x1 || y < ink.y0 || y >= ink.y1) {
                    EXPECT_EQ(argb, 0u) << x << "," << y;
                }
                const std::uint32_t a = argb >> 24;
                const std::uint8_t* p = premultiplied.data() + (y * 7 + x) * 4;
                const std::uint8_t* q = straight.data() + (y * 7 + x) * 4;
                for (int c = 0; c < 3; ++c) {
                    // Shifts of 16, 8 and 0 take red, green and blue in turn, matching the byte
                    // order of the copies.
                    const std::uint32_t value = (argb >> (16 - 8 * c)) & 0xFF;
                    // Low alpha tells the two copies apart: for 0x01020304 red 2 at alpha 1 is (2
                    // + 127) / 255 = 0 here, while the straight copy keeps the 2.
                    EXPECT_EQ(p[c], (value * a + 127) / 255) << x << "," << y;
                    EXPECT_EQ(q[c], value) << x << "," << y;
                }
                EXPECT_EQ(p[3], a);
                EXPECT_EQ(q[3], a);
            }
    }
    // An opaque bitmap is ink all over; a disposed one has none.
    EXPECT_FALSE(BitmapData(3, 2, false, 0).ink().empty());
    // The ink was empty after the last step, so a pixel is set first to give dispose something to
    // drop.
    bitmap.setPixel32(1, 1, 0xFFFFFFFF);
    bitmap.dispose();
    EXPECT_TRUE(bitmap.ink().empty());
}

// A bitmap reset for reuse reads as a new transparent one of its size, whatever it held and however its shape
// changes: narrower and taller, wider and shorter, empty, grown again past rows it dropped.
TEST(BitmapData, ResetBitmapsReadAsNewOnes)
{
    // The write comes before the reset, so it works on the shape the previous step's reset left.
    struct Step {
        const char* what;
        std::function<void(BitmapData&)> write;
        std::int32_t width, height; // reset to
    };
    BitmapData dot(2, 2, true, 0xC0336699);
    // The pixel at (9, 9) is written at 10 × 10 and dropped by the reset to 3 × 3. The last reset
    // grows back to 10 × 10 and must not bring it up again.
    const std::vector<Step> steps = {
        {"opaque", [](BitmapData&) {}, 4, 7},
        {"filled", [](BitmapData& b) { b.fillRect(0, 0, 4, 7, 0xFF10E0A0); }, 9, 2},
        {"a row's end", [](BitmapData& b) { b.row(1)[8] = 0x01020304; }, 9, 2},
        {"drawn at the corner",
         [&](BitmapData& b) {
             // Moved seven columns right, the dot fills the last two columns of the 9 × 2 bitmap
             // exactly.
             b.draw(dot, BitmapTransform{1, 0, 0, 1, 7, 0});
         },
         3, 6},
        {"copied", [&](BitmapData& b) { b.copyPixels(dot, 0, 0, 2, 2, 1, 4); }, 0, 0},
        {"empty", [](BitmapData&) {}, 10, 10},
        {"last pixel", [](BitmapData& b) { b.setPixel32(9, 9, 0x80FF8040); }, 3, 3},
        {"first pixel",
         [](BitmapData& b) {
             b.pixelsWithin({0, 0, 1, 1})[0] = 0xFFFFFFFF;
         },
         10, 10},
    };
    // Starts opaque, so the first reset has to change the kind of bitmap as well as its size.
    BitmapData bitmap(6, 5, false, 0x336699);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.write(bitmap);
        bitmap.resetTransparent(step.width, step.height);
        EXPECT_TRUE(bitmap.transparent());
        EXPECT_EQ(bitmap.width(), step.width);
        EXPECT_EQ(bitmap.height(), step.height);
        EXPECT_TRUE(bitmap.ink().empty());
        // The pixel count must match the new shape exactly, or the check for zeros below could run
        // over leftover rows or miss some.
        ASSERT_EQ(bitmap.pixels().size(), static_cast<std::size_t>(step.width * step.height));
        EXPECT_TRUE(
            std::all_of(bitmap.pixels().begin(), bitmap.pixels().end(), [](std::uint32_t p) { return p == 0; }));
    }
}

// Texels a drawer keeps beside the pixels last until anything else writes the pixels; a drawer starting again
// finds them all transparent black, its last drawing's included, in either layout.
TEST(BitmapData, KeptTexelsLastUntilTheNextWrite)
{
    using Layout = BitmapData::TexelLayout;
    BitmapData dot(2, 2, true, 0xC0336699);
    // One entry for each way of changing the pixels. A fresh bitmap is made for each, so the order
    // does not matter here.
    const std::vector<std::pair<const char*, std::function<void(BitmapData&)>>> writes = {
        {"pixel", [](BitmapData& b) { b.setPixel32(4, 3, 0x80FF8040); }},
        {"clear", [](BitmapData& b) { b.fillRect(0, 0, 6, 5, 0); }},
        {"fill", [](BitmapData& b) { b.fillRect(1, 1, 2, 2, 0xFF10E0A0); }},
        {"row", [](BitmapData& b) { b.row(4)[5] = 0x01020304; }},
        {"pixels within",
         [](BitmapData& b) {
             b.pixelsWithin({0, 0, 1, 1})[0] = 0x01020304;
         }},
        {"copy", [&](BitmapData& b) { b.copyPixels(dot, 0, 0, 2, 2, 5, -1); }},
        {"draw",
         [&](BitmapData& b) {
             b.draw(dot, BitmapTransform{1, 0, 0, 1, 2, 2});
         }},
        {"dispose", [](BitmapData& b) { b.dispose(); }},
    };
    for (const Layout layout : {Layout::Rgba4444, Layout::Rgba8888})
        for (const auto& [what, write] : writes) {
            SCOPED_TRACE(what);
            BitmapData bitmap(6, 5, true, 0);
            EXPECT_EQ(bitmap.texelLayout(), Layout::None);
            const std::size_t stride = static_cast<std::size_t>(bitmap.texelStride());
            // The bitmap is 6 wide, so a texel row has room for at least one column more. The
            // checks for zeros below likewise run over six rows for a height of 5.
            ASSERT_GE(stride, 7u);
            // The second round starts while texels of the first are kept, which shows that
            // starting again clears what was drawn before.
            for (int round = 0; round < 2; ++round) {
                // The index counts from the bitmap's first pixel, not from the rectangle's corner:
                // row 1 of six columns, column 3. Pixels are written before the texels start,
                // since a write to them drops kept texels.
                bitmap.pixelsWithin({2, 1, 4, 3})[1 * 6 + 3] = 0xFF102030;
                // The same pixel (3, 1) among the texels, whose rows are a stride apart and not a
                // bitmap's width.
                const std::size_t at = 1 * stride + 3;
                if (layout == Layout::Rgba4444) {
                    std::uint16_t* texels = bitmap.startTexels4444();
                    EXPECT_TRUE(std::all_of(texels, texels + stride * 6, [](std::uint16_t t) { return t == 0; }));
                    texels[at] = kv::platform::packRgba4444(kv::platform::rgbaWord<true>(0xFF102030));
                } else {
                    std::uint32_t* texels = bitmap.startTexels8888();
                    EXPECT_TRUE(std::all_of(texels, texels + stride * 6, [](std::uint32_t t) { return t == 0; }));
                    texels[at] = kv::platform::rgbaWord<true>(0xFF102030);
                }
                EXPECT_EQ(bitmap.texelLayout(), Layout::None) << "kept before the drawer is done";
                // Only this call makes the texels count. Afterwards the layout's own accessor
                // answers and the other one gives null.
                bitmap.keepTexels(layout);
                EXPECT_EQ(bitmap.texelLayout(), layout);
                EXPECT_EQ(bitmap.texels4444() != nullptr, layout == Layout::Rgba4444);
                EXPECT_EQ(bitmap.texels8888() != nullptr, layout == Layout::Rgba8888);
            }
            // The pixels no longer match the texels after this, so both accessors have to give
            // null, even where the write left the texel drawn above alone.
            write(bitmap);
            EXPECT_EQ(bitmap.texelLayout(), Layout::None);
            EXPECT_EQ(bitmap.texels4444(), nullptr);
            EXPECT_EQ(bitmap.texels8888(), nullptr);
        }
    // Texels never started are not kept.
    BitmapData bitmap(3, 3, true, 0);
    // Keeping without a start before it has no effect, so texels that were never filled cannot
    // pass for a drawing.
    bitmap.keepTexels(BitmapData::TexelLayout::Rgba4444);
    EXPECT_EQ(bitmap.texelLayout(), Layout::None);
}

TEST(BlockCompression, DxtRoundTripsFlatBlocks)
{
    using kv::platform::BlockFormat;
    // 8 × 4: a red block and a half-transparent green block.
    std::vector<std::uint8_t> rgba(8 * 4 * 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) {
            std::uint8_t* p = rgba.data() + (y * 8 + x) * 4;
            if (x < 4)
                p[0] = 255, p[1] = 0, p[2] = 0, p[3] = 255;
            else
                p[0] = 0, p[1] = 255, p[2] = 0, p[3] = 128;
        }
    // Two blocks of 4 × 4 pixels at 16 bytes each make 32.
    const auto dxt5 = kv::platform::compressImage(BlockFormat::Dxt5, rgba, 8, 4);
    EXPECT_EQ(dxt5.size(), 32u);
    std::vector<std::uint8_t> decoded;
    ASSERT_TRUE(kv::platform::decompressDxt(BlockFormat::Dxt5, dxt5, 8, 4, decoded));
    // The round trip is exact because each block has one colour, with channels of 0 or 255 that
    // survive the cut to 5:6:5, and Dxt5 stores its end alphas in full bytes.
    EXPECT_EQ(decoded, rgba);
    // 20 bytes hold one block and part of the second, so decoding is refused.
    EXPECT_FALSE(kv::platform::decompressDxt(BlockFormat::Dxt5, std::span(dxt5).first(20), 8, 4, decoded));
    // Sizes round up to whole blocks: 1 × 1 still takes one of 8 bytes, and 5 × 4 takes two of 16.
    EXPECT_EQ(kv::platform::compressedSize(BlockFormat::Etc2Rgb, 1, 1), 8u);
    EXPECT_EQ(kv::platform::compressedSize(BlockFormat::Etc2RgbaEac, 5, 4), 32u);
}

// Repeated blocks are encoded once and copied: each block of a picture still comes out as it does alone.
TEST(BlockCompression, RepeatedBlocksEncodeAsTheyDoAlone)
{
    using kv::platform::BlockFormat;
    // 12 × 4: a gradient block, a flat half-transparent block, then the gradient block again.
    std::vector<std::uint8_t> rgba(12 * 4 * 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 12; ++x) {
            std::uint8_t* p = rgba.data() + (y * 12 + x) * 4;
            // Columns 4 to 7 are the flat block. The gradient's red depends on x % 4, which makes
            // columns 8 to 11 equal to 0 to 3.
            const bool flat = x >= 4 && x < 8;
            p[0] = flat ? 40 : static_cast<std::uint8_t>(30 + 50 * (x % 4));
            p[1] = flat ? 200 : static_cast<std::uint8_t>(60 * y);
            p[2] = 90;
            p[3] = flat ? 128 : static_cast<std::uint8_t>(255 - 40 * y);
        }
    // Cuts block bx out as a picture of its own: four rows of 16 bytes, starting at pixel column
    // bx * 4 of rows 12 pixels wide.
    auto block = [&](int bx) {
        std::vector<std::uint8_t> one(4 * 4 * 4);
        for (int y = 0; y < 4; ++y)
            std::copy_n(rgba.begin() + (y * 12 + bx * 4) * 4, 16, one.begin() + y * 16);
        return one;
    };
    for (const BlockFormat format :
         {BlockFormat::Dxt1, BlockFormat::Dxt5, BlockFormat::Etc2Rgb, BlockFormat::Etc2RgbaEac}) {
        SCOPED_TRACE(static_cast<int>(format));
        const auto whole = kv::platform::compressImage(format, rgba, 12, 4);
        // The picture is one row of three blocks, so a third of the output is one block in any of
        // the formats.
        const std::size_t size = whole.size() / 3;
        // Block 2 repeats block 0 with another in between, so a copy taken from the wrong block
        // would differ from the block encoded alone.
        for (int bx = 0; bx < 3; ++bx) {
            const auto alone = kv::platform::compressImage(format, block(bx), 4, 4);
            EXPECT_EQ(std::vector<std::uint8_t>(whole.begin() + bx * size, whole.begin() + (bx + 1) * size), alone)
                << bx;
        }
    }
}

TEST(BitmapData, FromDecodedImage)
{
    std::ifstream in(kv::test::fixturePath("textures/quadrants.png"), std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    const auto image = kv::platform::decodeImage(bytes, error);
    ASSERT_TRUE(image) << error;
    const auto bitmap = BitmapData::fromImage(*image);
    EXPECT_EQ(bitmap->width(), 16);
    EXPECT_EQ(bitmap->getPixel32(0, 0), 0xFFFF0000u);
    EXPECT_EQ(bitmap->getPixel32(15, 0), 0xFF00FF00u);
    EXPECT_EQ(bitmap->getPixel32(0, 15), 0xFF0000FFu);

    // The size still says 16 wide while the pixels stop after 10 bytes. fromImage has to notice
    // and give an empty bitmap, not a null one, as the result is used directly.
    kv::platform::Image truncated = *image;
    truncated.pixels.resize(10);
    EXPECT_EQ(BitmapData::fromImage(truncated)->width(), 0);
}
