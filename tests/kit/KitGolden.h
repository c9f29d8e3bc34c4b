/*
 * Renders a stage, optionally stores the result as the reference PNG, then decodes the reference
 * and compares it byte by byte.
 */
#pragma once
// Compares a stage drawn on headless Mesa with a stored image in tests/fixtures/kit/ (2/255 per channel).
// KV_UPDATE_GOLDEN=1 writes the image instead; look at it before committing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/gpu/PngWriter.h"
#include "platform/image/Image.h"
#include "scene/display/Stage.h"
#include "tests/support/TestSupport.h"

namespace kv::test {

inline bool updateKitGoldens()
{
    const char* value = std::getenv("KV_UPDATE_GOLDEN");
    // The null check comes first because std::string cannot be built from a null pointer. Values
    // other than "1" leave the images alone.
    return value && std::string(value) == "1";
}

inline void expectKitGolden(scene::Stage& stage, const std::string& name)
{
    const platform::PixelBuffer pixels = stage.drawToBitmapData(false);
    const auto path = fixturePath("kit/" + name + ".png");
    // Update mode does not return early: the new file is read back and compared as well.
    if (updateKitGoldens()) {
        std::string error;
        ASSERT_TRUE(platform::writePng(path, pixels, &error)) << error;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << "missing " << path << "; run with KV_UPDATE_GOLDEN=1";
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    std::string error;
    const auto golden = platform::decodeImage(bytes, error);
    ASSERT_TRUE(golden) << error;
    // Sizes must match before the loop, which uses one index for both buffers.
    ASSERT_EQ(golden->width, pixels.width);
    ASSERT_EQ(golden->height, pixels.height);
    int worst = 0;
    for (std::size_t i = 0; i < pixels.rgba.size(); ++i)
        worst = std::max(worst, std::abs(int(pixels.rgba[i]) - int(golden->pixels[i])));
    // Only the largest difference is reported, so a bad image gives one failure: 100 against 103
    // fails, 100 against 102 passes.
    EXPECT_LE(worst, 2) << name;
}

} // namespace kv::test
