/*
 * Writes small compressed texture files and parses them back, checking header bytes, level sizes
 * and the reason given for a refusal. The malformed cases start from one good file and change a
 * single byte, so each reason can be tied to one field.
 */
#include <gtest/gtest.h>

#include "platform/gpu/CompressedTexture.h"

using namespace kv::platform;

namespace {

std::vector<std::uint8_t> file(std::int32_t width, std::int32_t height, TextureFormat format, PayloadCodec codec,
                               bool mips)
{
    // One flat value is enough, since these tests look at headers and sizes and not at pixels.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4, 77);
    return writeCompressedTexture(rgba, width, height, format, codec, mips);
}

} // namespace

TEST(CompressedTexture, WrittenFilesParseBack)
{
    struct Case {
        TextureFormat format;
        PayloadCodec codec;
        // Bytes of the largest level. 8x4 pixels are two 4x4 blocks, of 8 bytes each without alpha
        // and 16 with it, hence 16 and 32; raw data takes four bytes a pixel.
        std::size_t level0;
    };
    const Case cases[] = {{TextureFormat::BGRA, PayloadCodec::Raw, 8 * 4 * 4},
                          {TextureFormat::Compressed, PayloadCodec::Etc2, 16},
                          {TextureFormat::CompressedAlpha, PayloadCodec::Etc2, 32},
                          {TextureFormat::Compressed, PayloadCodec::Dxt, 16},
                          {TextureFormat::CompressedAlpha, PayloadCodec::Dxt, 32}};
    for (const Case& c : cases) {
        const auto bytes = file(8, 4, c.format, c.codec, true);
        EXPECT_EQ(bytes[6], 255);
        // Width and height are stored as powers of two, 2^3 by 2^2, and the chain 8x4, 4x2, 2x1,
        // 1x1 makes four levels.
        EXPECT_EQ(bytes[13], 3);
        EXPECT_EQ(bytes[14], 2);
        EXPECT_EQ(bytes[15], 4);
        CompressedTextureFile parsed;
        std::string error;
        ASSERT_TRUE(CompressedTextureFile::parse(bytes, 0, parsed, error)) << error;
        EXPECT_EQ(parsed.format, c.format);
        EXPECT_EQ(parsed.codec, c.codec);
        ASSERT_EQ(parsed.levels.size(), 4u);
        EXPECT_EQ(parsed.levels[0].data.size(), c.level0);
        EXPECT_EQ(parsed.levels[3].width, 1);
        EXPECT_EQ(parsed.levels[3].height, 1);
    }
    // A width of 6 has no whole exponent, so the writer has to throw.
    EXPECT_THROW(file(6, 4, TextureFormat::BGRA, PayloadCodec::Raw, false), std::invalid_argument);
}

TEST(CompressedTexture, MalformedFilesAreRefusedWithAReason)
{
    const auto good = file(4, 4, TextureFormat::Compressed, PayloadCodec::Etc2, true);
    struct Case {
        const char* what;
        std::size_t at;
        std::uint8_t value;
        const char* reason;
    };
    // Offsets are into the file. In the third row the codec is a known one that does not fit the
    // format, and nine levels are more than the three a 4x4 image can have.
    const Case cases[] = {{"codec", 7, 9, "unknown payload codec"},
                          {"format", 12, 9, "unknown format code"},
                          {"codec against format", 7, 0, "do not match"},
                          {"level count", 15, 9, "level count"},
                          {"size", 13, 20, "size out of range"},
                          {"older header", 6, 3, "older header"},
                          {"payload length", 11, 200, "truncated payload"},
                          {"level length", 19, 15, "level 0 has 15 bytes"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy each time, so the changes do not add up.
        auto bytes = good;
        bytes[c.at] = c.value;
        CompressedTextureFile parsed;
        std::string error;
        EXPECT_FALSE(CompressedTextureFile::parse(bytes, 0, parsed, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    CompressedTextureFile parsed;
    std::string error;
    EXPECT_FALSE(CompressedTextureFile::parse(std::span(good).first(good.size() - 1), 0, parsed, error));
    // An offset equal to the size leaves no bytes to read.
    EXPECT_FALSE(CompressedTextureFile::parse(good, good.size(), parsed, error));
}
