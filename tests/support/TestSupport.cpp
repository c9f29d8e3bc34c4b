/*
 * Gives tests their files and judges the pixels they draw. Fixture paths hang below the source
 * root, and the golden comparison reads, and on request rewrites, its images there. The pixel
 * checks return an AssertionResult rather than failing by themselves, so the calling test chooses
 * between an expectation and an assertion.
 */
#include "tests/support/TestSupport.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <system_error>
#include <vector>

#include "platform/gpu/PngWriter.h"
#include "platform/gpu/RecordingGpuContext.h"
#include "platform/image/Image.h"

namespace kv::test {

std::filesystem::path sourceDir()
{
    if (const char* dir = std::getenv("KV_SOURCE_DIR"))
        return dir;
    // Without the variable, fixtures are found only when the tests run from the source root.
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
        // For a name that already exists as a directory this returns false without an error, so
        // the loop draws another name and two runs never share a directory.
        if (std::filesystem::create_directory(m_path, error))
            return;
    }
}

TempDir::~TempDir()
{
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

bool gpuRequired()
{
    const char* value = std::getenv("KV_REQUIRE_GPU");
    // Only the exact text 1 counts: unset, empty and "true" all give false.
    return value && std::string(value) == "1";
}

::testing::AssertionResult pixelNear(const platform::PixelBuffer& pixels, int x, int y, std::uint32_t expectedRgba)
{
    const std::uint32_t actual = pixels.pixel(x, y);
    // One byte a pass, alpha first. With 0x102030FF expected, 0x122030FF passes (a difference of
    // 2) and 0x132030FF fails.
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

int pixelsOtherThan(const platform::PixelBuffer& pixels, std::uint32_t rgb)
{
    int count = 0;
    // The shift drops alpha: 0x20202080 becomes 0x202020 and is not counted when rgb is 0x202020.
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
            count += (pixels.pixel(x, y) >> 8) != rgb;
    return count;
}

bool updateGoldens()
{
    const char* value = std::getenv("KV_UPDATE_GOLDEN");
    return value && std::string(value) == "1";
}

::testing::AssertionResult matchesGolden(const platform::PixelBuffer& pixels, const std::string& relative,
                                         bool colourOnly)
{
    const std::filesystem::path path = fixturePath(relative);
    std::string error;
    // A rewritten fixture is still read back and compared below, so an update run also checks that
    // the PNG decodes to the pixels drawn.
    if (updateGoldens() && !platform::writePng(path, pixels, &error))
        return ::testing::AssertionFailure() << "cannot write " << path << ": " << error;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return ::testing::AssertionFailure() << "missing " << path << "; run with KV_UPDATE_GOLDEN=1";
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    const auto golden = platform::decodeImage(bytes, error);
    if (!golden)
        return ::testing::AssertionFailure() << path << ": " << error;
    // Checked before the bytes are: the loop below walks both buffers by one flat index, which
    // names the same pixel in both only when the sizes agree.
    if (golden->width != pixels.width || golden->height != pixels.height)
        return ::testing::AssertionFailure() << path << " is " << golden->width << " x " << golden->height << ", drawn "
                                             << pixels.width << " x " << pixels.height;
    int worst = 0;
    // Four bytes a pixel with alpha last, so colourOnly passes over bytes 3, 7, 11 and so on.
    for (std::size_t i = 0; i < pixels.rgba.size() && i < golden->pixels.size(); ++i)
        if (!colourOnly || i % 4 != 3)
            worst = std::max(worst, std::abs(int(pixels.rgba[i]) - int(golden->pixels[i])));
    if (worst > 2) {
        ::testing::AssertionResult failure = ::testing::AssertionFailure();
        failure << relative << " differs by up to " << worst << "/255 in a channel";
        // The drawn frame is kept in the temporary folder, so a difference seen only once can be looked at.
        const std::filesystem::path drawn = std::filesystem::temp_directory_path() / "kv-golden-diffs" /
                                            std::filesystem::path(relative).replace_extension(".drawn.png");
        // An error here is not reported; the message names the drawn frame only if writePng then
        // succeeds.
        std::error_code ignored;
        std::filesystem::create_directories(drawn.parent_path(), ignored);
        if (platform::writePng(drawn, pixels, &error))
            failure << "; drawn frame: " << drawn.string();
        return failure;
    }
    return ::testing::AssertionSuccess();
}

// Neither argument is looked at: each call answers with a new RecordingGpuContext, which the
// answer owns.
platform::NativeSurface::Answer recordingSurface(const std::string&, const std::string&)
{
    platform::NativeSurface::Answer answer;
    answer.context = std::make_unique<platform::RecordingGpuContext>();
    return answer;
}

} // namespace kv::test
