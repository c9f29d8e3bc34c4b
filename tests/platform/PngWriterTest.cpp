/*
 * Writes a small PNG into a temporary folder and checks that the target becomes a regular file,
 * that a link beside it is not followed, and that the pixels survive a round trip through the
 * decoder.
 */
#include "platform/gpu/PngWriter.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/image/Image.h"
#include "tests/support/TestSupport.h"

using kv::platform::PixelBuffer;

namespace {

std::string readText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

TEST(PngWriter, ReplacesTheFileWithoutWritingThroughALinkBesideIt)
{
    kv::test::TempDir dir;
    const auto outside = dir.path() / "outside.txt";
    std::ofstream(outside) << "keep me";
    // A link where a fixed temporary name would go must not lead the bytes elsewhere.
    std::filesystem::create_symlink(outside, dir.path() / "shot.png.part");
    PixelBuffer pixels;
    pixels.width = 2;
    pixels.height = 1;
    // The second pixel is half transparent, so a writer that dropped or multiplied in the alpha
    // would fail the comparison below.
    pixels.rgba = {255, 0, 0, 255, 0, 0, 255, 128};
    std::string error;
    ASSERT_TRUE(kv::platform::writePng(dir.path() / "shot.png", pixels, &error)) << error;
    EXPECT_EQ(readText(outside), "keep me");
    // is_symlink looks at the entry itself and does not follow it, so a link moved into the
    // target's place would be noticed.
    EXPECT_FALSE(std::filesystem::is_symlink(dir.path() / "shot.png"));
    const std::string written = readText(dir.path() / "shot.png");
    const auto image = kv::platform::decodeImage(
        std::span(reinterpret_cast<const std::uint8_t*>(written.data()), written.size()), error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->pixels, pixels.rgba);
}
