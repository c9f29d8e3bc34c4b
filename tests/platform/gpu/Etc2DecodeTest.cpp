// ETC2 decoded on the CPU against the driver's own reading of the same blocks, on headless Mesa; skipped without
// EGL unless KV_REQUIRE_GPU=1.
#include <gtest/gtest.h>

#include <array>
#include <random>

#include "platform/gpu/CompressedTexture.h"
#include "platform/gpu/GlesContext.h"
#include "platform/image/BlockCompression.h"
#include "tests/support/TestSupport.h"

using namespace kv::platform;

namespace {

// Gives 32x32 = 1,024 blocks. The back buffer has the same side, so one pixel shows one texel. The
// size bytes in fileOf hold this number's log2 and have to change with it.
constexpr std::int32_t kSide = 128;

constexpr const char* kVertex =
    "#version 300 es\nlayout(location = 0) in vec2 p;\nvoid main() { gl_Position = vec4(p, 0.0, 1.0); }\n";
// Each pixel shows its texel unfiltered.
constexpr const char* kFragment = "#version 300 es\nprecision highp float;\nuniform sampler2D fs0;\nout vec4 o;\n"
                                  "void main() { o = texelFetch(fs0, ivec2(gl_FragCoord.xy), 0); }\n";

// A one-level file of `format` around the blocks.
std::vector<std::uint8_t> fileOf(TextureFormat format, const std::vector<std::uint8_t>& blocks)
{
    std::vector<std::uint8_t> file = {'A', 'T', 'F', 0, 0, 0, 255, static_cast<std::uint8_t>(PayloadCodec::Etc2)};
    // Appends a 32-bit number with its highest byte first: 8,192 goes out as 0, 0, 32, 0.
    const auto u32 = [&file](std::size_t v) {
        for (int shift = 24; shift >= 0; shift -= 8)
            file.push_back(static_cast<std::uint8_t>(v >> shift));
    };
    u32(blocks.size() + 4);
    file.push_back(format == TextureFormat::Compressed ? 3 : 5);
    file.push_back(7); // log2 of kSide
    file.push_back(7);
    file.push_back(1);
    u32(blocks.size());
    file.insert(file.end(), blocks.begin(), blocks.end());
    return file;
}

// The values index the mode counts in the test below, whose loop runs up to Planar, so Planar has
// to stay last.
enum Mode { Individual, Differential, T, H, Planar };

// Tells the mode of a block from its eight colour bytes. ETC2 has no mode field for T, H and
// Planar: they are signalled by differential colours that leave the five-bit range.
Mode modeOf(const std::uint8_t* colour)
{
    // This bit marks the differential layout; without it the colour bytes hold separate base
    // colours and cannot signal an overflow.
    if (!(colour[3] & 2))
        return Individual;
    const auto overflows = [](std::uint8_t byte) {
        // The upper five bits are the base and the lower three a signed step from -4 to 3. 0xFB is
        // 31 + 3 = 34 and overflows; 0xFF is 31 - 1 = 30 and does not.
        const int base = byte >> 3, delta = (byte & 7) >= 4 ? (byte & 7) - 8 : byte & 7;
        return base + delta < 0 || base + delta > 31;
    };
    // The order matters: red is tested before green and green before blue, and the first to
    // overflow decides, whatever the later ones hold.
    if (overflows(colour[0]))
        return T;
    if (overflows(colour[1]))
        return H;
    return overflows(colour[2]) ? Planar : Differential;
}

struct Drawn {
    PixelBuffer pixels;
    bool ok = false;
};

// Uploads the file, fills the back buffer with it and reads the result back. With decode off the
// driver gets the ETC2 blocks; with it on they are decoded on the CPU first. The caller has to
// check ok before trusting the pixels.
Drawn draw(GlesContext& context, TextureFormat format, const std::vector<std::uint8_t>& file, bool decode)
{
    // Set before the texture is created and filled, so that both steps work under the same choice.
    context.setDecodeEtc2(decode);
    const TextureHandle texture = context.createTexture(kSide, kSide, format, false, 1);
    Drawn drawn;
    drawn.ok = context.uploadCompressedTexture(texture, file, 0);
    const ProgramHandle program = context.createProgram(kVertex, kFragment);
    const VertexBufferHandle vertices = context.createVertexBuffer(4, 2);
    // The four corners of clip space; the two triangles indexed below share a diagonal, wind the
    // same way and cover the whole buffer.
    const float corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    context.uploadVertexBuffer(vertices, corners, 0, 4);
    const IndexBufferHandle indices = context.createIndexBuffer(6);
    const std::uint16_t order[] = {0, 1, 2, 1, 3, 2};
    context.uploadIndexBuffer(indices, order, 0, 6);
    context.setRenderToBackBuffer();
    context.clear(0, 0, 0, 0);
    // Replaces the target with the source, so random alpha values arrive unchanged instead of
    // being blended with the cleared buffer.
    context.setBlendFactors(BlendFactor::ONE, BlendFactor::ZERO);
    context.setProgram(program);
    context.setVertexAttribute(0, vertices, 0, VertexFormat::Float2);
    context.setTexture(texture, SamplerState{TextureFilter::Nearest, MipFilter::None, TextureWrap::Clamp});
    context.drawTriangles(indices, 0, 2);
    drawn.pixels = context.readBackBuffer();
    context.disposeIndexBuffer(indices);
    context.disposeVertexBuffer(vertices);
    context.disposeProgram(program);
    context.disposeTexture(texture);
    return drawn;
}

} // namespace

// Three readings of the same blocks are compared: the driver's, the context's with CPU decoding,
// and a direct call of decompressEtc2. The driver's is the reference.
TEST(Etc2Decode, EveryModeDecodesAsTheDriverReadsIt)
{
    std::string reason;
    auto context = GlesContext::createHeadless(kSide, kSide, &reason);
    KV_GPU_OR_SKIP(context, reason);
    for (const TextureFormat format : {TextureFormat::Compressed, TextureFormat::CompressedAlpha}) {
        SCOPED_TRACE(format == TextureFormat::Compressed ? "ETC2 RGB8" : "ETC2 RGBA8 EAC");
        const BlockFormat blocks =
            format == TextureFormat::Compressed ? BlockFormat::Etc2Rgb : BlockFormat::Etc2RgbaEac;
        // Random blocks reach every mode; the count below makes sure of it.
        std::mt19937 random(format == TextureFormat::Compressed ? 7 : 11);
        std::vector<std::uint8_t> data(compressedSize(blocks, kSide, kSide));
        for (std::uint8_t& byte : data)
            byte = static_cast<std::uint8_t>(random());
        std::array<int, 5> modes{};
        const std::size_t size = blockBytes(blocks);
        // The colour half is the last eight bytes of a block: offset 0 in an 8-byte RGB block,
        // offset 8 in a 16-byte one, where the alpha half comes first.
        for (std::size_t at = 0; at < data.size(); at += size)
            ++modes[modeOf(data.data() + at + (size - 8))];
        // A colour byte overflows for 16 of its 256 values and half the blocks are differential,
        // so about 1024 / 2 / 16 = 32 blocks should land in T and slightly fewer in H and Planar.
        // More than five is a loose bound.
        for (int mode = Individual; mode <= Planar; ++mode)
            EXPECT_GT(modes[mode], 5) << "mode " << mode;

        const std::vector<std::uint8_t> file = fileOf(format, data);
        const Drawn byDriver = draw(*context, format, file, false);
        const Drawn byUs = draw(*context, format, file, true);
        ASSERT_TRUE(byDriver.ok);
        ASSERT_TRUE(byUs.ok);
        std::vector<std::uint8_t> decoded;
        ASSERT_TRUE(decompressEtc2(blocks, data, kSide, kSide, decoded));
        int differences = 0;
        for (std::int32_t y = 0; y < kSide; ++y)
            for (std::int32_t x = 0; x < kSide; ++x) {
                // The back buffer reads top row first; texel row 0 was drawn at the bottom.
                const std::uint8_t* p = decoded.data() + (static_cast<std::size_t>(kSide - 1 - y) * kSide + x) * 4;
                // Packed with red in the highest byte and alpha in the lowest, to compare with
                // what pixel returns.
                const std::uint32_t cpu =
                    std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
                const std::uint32_t driver = byDriver.pixels.pixel(x, y);
                // Every mismatch is counted, but only the first five are described, so a broken
                // mode does not flood the log.
                if ((driver != cpu || byUs.pixels.pixel(x, y) != driver) && ++differences <= 5)
                    ADD_FAILURE() << "texel " << x << "," << kSide - 1 - y << " of a block in mode "
                                  << modeOf(data.data() + ((kSide - 1 - y) / 4 * (kSide / 4) + x / 4) * size +
                                            (size - 8))
                                  << ": driver " << std::hex << driver << ", decoded " << cpu;
            }
        EXPECT_EQ(differences, 0);
    }
}

TEST(Etc2Decode, ShortDataAndOtherFormatsAreRefused)
{
    std::vector<std::uint8_t> out;
    const std::vector<std::uint8_t> block(16, 0);
    // One 16-byte block covers 4x4 pixels, which decode to 64 bytes of RGBA.
    EXPECT_TRUE(decompressEtc2(BlockFormat::Etc2RgbaEac, block, 4, 4, out));
    EXPECT_EQ(out.size(), 64u);
    // A 3x2 image still needs a whole 8-byte block, but the output is 3 * 2 * 4 = 24 bytes.
    EXPECT_TRUE(decompressEtc2(BlockFormat::Etc2Rgb, std::span(block).first(8), 3, 2, out));
    EXPECT_EQ(out.size(), 24u) << "edge blocks decode only the pixels inside";
    EXPECT_FALSE(decompressEtc2(BlockFormat::Etc2RgbaEac, std::span(block).first(15), 4, 4, out));
    // 12x4 pixels are three blocks, 24 bytes, and only 16 are given.
    EXPECT_FALSE(decompressEtc2(BlockFormat::Etc2Rgb, block, 12, 4, out));
    // The length would fit a DXT5 block, so the format alone causes the refusal.
    EXPECT_FALSE(decompressEtc2(BlockFormat::Dxt5, block, 4, 4, out));
    EXPECT_FALSE(decompressEtc2(BlockFormat::Etc2Rgb, block, 0, 4, out));
}

TEST(Etc2Decode, TexturesCountTheirStorage)
{
    std::string reason;
    auto context = GlesContext::createHeadless(16, 16, &reason);
    KV_GPU_OR_SKIP(context, reason);
    // The counts below are taken relative to this, so storage the context already holds does not
    // matter.
    const std::size_t before = context->textureBytes();
    std::vector<std::uint8_t> rgba(16 * 16 * 4, 200);
    const auto etc = writeCompressedTexture(rgba, 16, 16, TextureFormat::CompressedAlpha, PayloadCodec::Etc2, false);
    const TextureHandle plain = context->createTexture(16, 8, TextureFormat::BGRA, false, 2);
    // Two levels at four bytes a pixel: 16x8 gives 512 bytes and 8x4 gives 128, 640 together.
    EXPECT_EQ(context->textureBytes() - before, 16u * 8 * 4 + 8 * 4 * 4);
    for (const bool decode : {false, true}) {
        context->setDecodeEtc2(decode);
        const TextureHandle compressed = context->createTexture(16, 16, TextureFormat::CompressedAlpha, false, 1);
        ASSERT_TRUE(context->uploadCompressedTexture(compressed, etc, 0));
        // Decoded it holds four bytes a pixel; handed over, the blocks' one.
        EXPECT_EQ(context->textureBytes() - before, 16u * 8 * 4 + 8 * 4 * 4 + (decode ? 16 * 16 * 4 : 16 * 16));
        // Released in each round, so the second starts from the same 640 bytes as the first.
        context->disposeTexture(compressed);
    }
    context->disposeTexture(plain);
    // Back at the starting figure only if each disposal gave up exactly what its texture had
    // added.
    EXPECT_EQ(context->textureBytes(), before);
}
