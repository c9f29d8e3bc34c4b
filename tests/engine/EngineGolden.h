#pragma once

// The golden-image check of the engine's pixel tests. After a deliberate change, regenerate and look at it:
//     KV_UPDATE_GOLDEN=1 build/test/tests/engine_tests --gtest_filter='<the test>'
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/gpu/PngWriter.h"
#include "platform/image/Image.h"

namespace kv::test {

// Every channel of `pixels` within `tolerance` of the golden PNG at `golden` (rewritten first when
// KV_UPDATE_GOLDEN=1).
inline void expectMatchesGolden(const platform::PixelBuffer& pixels, const std::filesystem::path& golden,
                                int tolerance = 2)
{
    const char* update = std::getenv("KV_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
        ASSERT_TRUE(platform::writePng(golden, pixels));
    }
    std::ifstream in(golden, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string error;
    const auto expected = platform::decodeImage(bytes, error);
    ASSERT_TRUE(expected) << error << "; run with KV_UPDATE_GOLDEN=1";
    ASSERT_EQ(expected->width, pixels.width);
    ASSERT_EQ(expected->height, pixels.height);
    int worst = 0;
    for (std::size_t k = 0; k < expected->pixels.size(); ++k)
        worst = std::max(worst, std::abs(int(expected->pixels[k]) - int(pixels.rgba[k])));
    EXPECT_LE(worst, tolerance);
}

} // namespace kv::test
