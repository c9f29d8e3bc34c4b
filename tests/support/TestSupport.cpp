#include "tests/support/TestSupport.h"

#include <cstdio>
#include <cstdlib>
#include <random>
#include <system_error>

namespace kv::test {

std::filesystem::path sourceDir()
{
    if (const char* dir = std::getenv("KV_SOURCE_DIR"))
        return dir;
    return std::filesystem::current_path();
}

std::filesystem::path fixturePath(const std::string& relative) { return sourceDir() / "tests" / "fixtures" / relative; }

TempDir::TempDir()
{
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (;;) {
        m_path = std::filesystem::temp_directory_path() / ("kv-test-" + std::to_string(random()));
        std::error_code error;
        if (std::filesystem::create_directory(m_path, error))
            return;
    }
}

TempDir::~TempDir()
{
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

bool gpuRequired()
{
    const char* value = std::getenv("KV_REQUIRE_GPU");
    return value && std::string(value) == "1";
}

::testing::AssertionResult pixelNear(const platform::PixelBuffer& pixels, int x, int y, std::uint32_t expectedRgba)
{
    const std::uint32_t actual = pixels.pixel(x, y);
    for (int shift = 0; shift < 32; shift += 8) {
        const int a = static_cast<int>((actual >> shift) & 0xFF);
        const int e = static_cast<int>((expectedRgba >> shift) & 0xFF);
        if (std::abs(a - e) > 2) {
            char text[96];
            std::snprintf(text, sizeof text, "pixel (%d, %d) is %08X, expected %08X", x, y, actual, expectedRgba);
            return ::testing::AssertionFailure() << text;
        }
    }
    return ::testing::AssertionSuccess();
}

} // namespace kv::test
