// The golden comparison the pixel tests share: it must pass the stored image itself and catch a changed pixel.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "platform/image/Image.h"
#include "tests/support/TestSupport.h"

namespace {

// If the image cannot be decoded, the buffer keeps its default size and the decoder's message is
// dropped, so the caller has to check the dimensions before indexing into the pixels.
kv::platform::PixelBuffer storedPixels(const std::string& relative)
{
    std::ifstream in(kv::test::fixturePath(relative), std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    std::string error;
    const auto image = kv::platform::decodeImage(bytes, error);
    kv::platform::PixelBuffer pixels;
    if (image) {
        pixels.width = image->width;
        pixels.height = image->height;
        pixels.rgba = image->pixels;
    }
    return pixels;
}

TEST(GoldenImage, ComparesEveryChannelWithinTwo)
{
    if (kv::test::updateGoldens())
        GTEST_SKIP() << "would rewrite the fixture";
    const std::string golden = "textures/quadrants.png";
    kv::platform::PixelBuffer pixels = storedPixels(golden);
    ASSERT_EQ(pixels.width, 16);
    EXPECT_TRUE(kv::test::matchesGolden(pixels, golden));

    // Row 5, column 7, green: byte 5 * 64 + 28 + 1 = 349. Flipping bit 1 moves the value by
    // exactly 2, up or down.
    pixels.rgba[5 * 4 * 16 + 7 * 4 + 1] ^= 2; // one channel two off still matches
    EXPECT_TRUE(kv::test::matchesGolden(pixels, golden));
    // The alpha byte of row 9, column 3 moves by 64.
    pixels.rgba[9 * 4 * 16 + 3 * 4 + 3] ^= 0x40;
    EXPECT_FALSE(kv::test::matchesGolden(pixels, golden));

    kv::platform::PixelBuffer smaller = storedPixels(golden);
    smaller.height = 8;
    // The bytes shrink together with the height, 16 * 8 * 4 = 512, so the buffer stays consistent
    // and differs only in size.
    smaller.rgba.resize(16 * 8 * 4);
    EXPECT_FALSE(kv::test::matchesGolden(smaller, golden));
    EXPECT_FALSE(kv::test::matchesGolden(pixels, "textures/no-such-image.png"));
    EXPECT_EQ(kv::test::pixelsOtherThan(pixels, 0x000000), 16 * 16);
}

} // namespace
