// The GPU layer's texture kinds on headless Mesa; skipped without EGL unless KV_REQUIRE_GPU=1.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/EventLoop.h"
#include "platform/Log.h"
#include "platform/gpu/CompressedTexture.h"
#include "platform/gpu/GlesContext.h"
#include "platform/image/BitmapData.h"
#include "platform/text/TextEngine.h"
#include "tests/support/TestSupport.h"

using namespace kv::platform;
using kv::platform::TextFormat;

namespace {

std::unique_ptr<GlesContext> openContext(std::string& reason) { return GlesContext::createHeadless(16, 16, &reason); }

#define OPEN_OR_SKIP(context)                                                                                          \
    std::string reason;                                                                                                \
    auto context = openContext(reason);                                                                                \
    KV_GPU_OR_SKIP(context, reason)

} // namespace

TEST(GlesTexture, KindsAndRenderTargets)
{
    OPEN_OR_SKIP(context);
    EXPECT_TRUE(context->supportsRectangleTextures());
    const TextureHandle rectangle = context->createRectangleTexture(3, 5, TextureFormat::BGRA, true);
    const TextureHandle packed = context->createTexture(8, 8, TextureFormat::BGRAPacked4444, true, 4);
    EXPECT_TRUE(context->isRectangleTexture(rectangle));
    EXPECT_FALSE(context->isRectangleTexture(packed));
    EXPECT_TRUE(context->hasTexture(packed));
    // Clearing a texture target leaves the back buffer alone.
    context->setRenderToTexture(packed);
    context->clear(1, 0, 0, 1);
    context->setRenderToBackBuffer();
    context->clear(0, 0, 1, 1);
    EXPECT_EQ(context->readBackBuffer().pixel(0, 0), 0x0000FFFFu);
    context->disposeTexture(packed);
    EXPECT_FALSE(context->hasTexture(packed));
    context->disposeTexture(rectangle);
}

// A read-back while a texture is the target reads the back buffer and leaves the texture the target.
TEST(GlesTexture, ReadBackKeepsTheTarget)
{
    OPEN_OR_SKIP(context);
    const TextureHandle texture = context->createTexture(8, 8, TextureFormat::BGRA, true, 1);
    context->clear(0, 0, 1, 1);
    context->setRenderToTexture(texture);
    context->clear(1, 0, 0, 1);
    EXPECT_EQ(context->readBackBuffer().pixel(0, 0), 0x0000FFFFu);
    context->clear(0, 1, 0, 1);
    context->setRenderToBackBuffer();
    EXPECT_EQ(context->readBackBuffer().pixel(0, 0), 0x0000FFFFu)
        << "the clear after the read-back hit the back buffer";
    context->clear(1, 1, 1, 1);
    EXPECT_EQ(context->readBackBuffer().pixel(3, 3), 0xFFFFFFFFu);
    context->disposeTexture(texture);
}

TEST(GlesTexture, CompressedUploadsCheckTheFileAgainstTheTexture)
{
    OPEN_OR_SKIP(context);
    std::vector<std::uint8_t> rgba(16 * 16 * 4, 255);
    const auto etc = writeCompressedTexture(rgba, 16, 16, TextureFormat::Compressed, PayloadCodec::Etc2, true);
    const auto raw = writeCompressedTexture(rgba, 16, 16, TextureFormat::BGRA, PayloadCodec::Raw, true);
    const TextureHandle compressed = context->createTexture(16, 16, TextureFormat::Compressed, false, 5);
    const TextureHandle small = context->createTexture(8, 8, TextureFormat::Compressed, false, 4);
    const TextureHandle plain = context->createTexture(16, 16, TextureFormat::BGRA, false, 5);
    EXPECT_TRUE(context->uploadCompressedTexture(compressed, etc, 0));
    EXPECT_TRUE(context->uploadCompressedTexture(plain, raw, 0));
    LogCapture log;
    EXPECT_FALSE(context->uploadCompressedTexture(small, etc, 0));
    EXPECT_TRUE(log.contains("does not fit"));
    EXPECT_FALSE(context->uploadCompressedTexture(plain, etc, 0));
    EXPECT_FALSE(context->uploadCompressedTexture(compressed, std::span(etc).first(40), 0));
    std::vector<std::uint8_t> shifted(3, 0);
    shifted.insert(shifted.end(), etc.begin(), etc.end());
    EXPECT_TRUE(context->uploadCompressedTexture(compressed, shifted, 3));
}

namespace {

// Each texel of the bound texture drawn onto the back buffer pixel over it, as the sampler reads it.
constexpr const char* kTexelVertex =
    "#version 300 es\nlayout(location = 0) in vec2 p;\nvoid main() { gl_Position = vec4(p, 0.0, 1.0); }\n";
constexpr const char* kTexelFragment =
    "#version 300 es\nprecision mediump float;\nuniform sampler2D tex;\nout vec4 o;\n"
    "void main() { o = texelFetch(tex, ivec2(gl_FragCoord.xy), 0); }\n";

// The texel program and a quad over the whole target.
struct TexelQuad {
    ProgramHandle program;
    VertexBufferHandle corners;
    IndexBufferHandle quad;
};

TexelQuad texelQuad(GlesContext& context)
{
    TexelQuad out{context.createProgram(kTexelVertex, kTexelFragment), context.createVertexBuffer(4, 2),
                  context.createIndexBuffer(6)};
    const float xy[8] = {-1, -1, 1, -1, -1, 1, 1, 1};
    context.uploadVertexBuffer(out.corners, xy, 0, 4);
    const std::uint16_t order[6] = {0, 1, 2, 1, 3, 2};
    context.uploadIndexBuffer(out.quad, order, 0, 6);
    return out;
}

} // namespace

// A texture uploaded again and again (a changed label) is written only where its old or new pixels have ink;
// what it shows is always what a texture given every upload in full would. Drawing into it, which its ink does
// not follow, makes the next upload write all it covers. A bitmap's upload, converted by the context, shows what
// its RGBA copy would, transparent black past the bitmap (narrower than the upload where that leaves ink).
TEST(GlesTexture, RepeatedUploadsShowWhatFullUploadsWould)
{
    constexpr std::int32_t kW = 8, kH = 6;
    std::string reason;
    auto context = GlesContext::createHeadless(kW, kH, &reason);
    KV_GPU_OR_SKIP(context, reason);
    const auto [program, corners, quad] = texelQuad(*context);
    ASSERT_TRUE(program);

    struct Step {
        const char* what;
        std::int32_t width, height; // of the upload; 0 for a clear of the texture as a render target
        std::int32_t inkX, inkY, inkW, inkH;
        std::uint32_t colour; // RGBA bytes as a little-endian word
    };
    const std::vector<Step> steps = {
        {"whole, ink in the middle", kW, kH, 2, 1, 4, 3, 0xFF4080C0u},
        {"part, blank", 5, 4, 0, 0, 0, 0, 0},
        {"part, a dot past the old ink", 5, 4, 4, 3, 1, 1, 0x80102030u},
        {"part, ink to its edge", 3, 6, 0, 0, 3, 6, 0x11223344u},
        {"drawn into", 0, 0, 0, 0, 0, 0, 0xFFFFFFFFu},
        {"part, blank, after drawing", 3, 2, 0, 0, 0, 0, 0},
        {"whole, blank", kW, kH, 0, 0, 0, 0, 0},
        {"whole, blank again", kW, kH, 0, 0, 0, 0, 0},
        {"whole, a corner", kW, kH, 7, 5, 1, 1, 0xFFFFFFFFu},
        {"part, a row", 8, 1, 0, 0, 8, 1, 0x7F7F7F7Fu},
    };
    enum class Upload { Bytes, PremultipliedBitmap, StraightBitmap };
    for (const Upload upload : {Upload::Bytes, Upload::PremultipliedBitmap, Upload::StraightBitmap})
        for (const TextureFormat format : {TextureFormat::BGRAPacked4444, TextureFormat::BGRA}) {
            const bool packed = format == TextureFormat::BGRAPacked4444;
            SCOPED_TRACE(packed ? "packed" : "bytes");
            SCOPED_TRACE(upload == Upload::Bytes            ? "from bytes"
                         : upload == Upload::StraightBitmap ? "straight"
                                                            : "premultiplied");
            const TextureHandle texture = context->createRectangleTexture(kW, kH, format, false);
            std::vector<std::uint32_t> texels(kW * kH, 0); // what full uploads would leave, by texture row
            for (const Step& step : steps) {
                SCOPED_TRACE(step.what);
                if (step.width == 0) {
                    context->setRenderToTexture(texture);
                    context->clear(1, 1, 1, 1);
                    context->setRenderToBackBuffer();
                    std::fill(texels.begin(), texels.end(), step.colour);
                } else {
                    const std::int32_t bitmapWidth =
                        upload != Upload::Bytes && step.width > 4 ? step.width - 1 : step.width;
                    BitmapData bitmap(bitmapWidth, step.height, true, 0);
                    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(step.width * step.height) * 4, 0);
                    for (std::int32_t y = 0; y < step.height; ++y)
                        for (std::int32_t x = 0; x < step.width; ++x) {
                            const bool ink = x >= step.inkX && x < step.inkX + step.inkW && y >= step.inkY &&
                                             y < step.inkY + step.inkH;
                            const std::uint32_t value = ink ? step.colour : 0;
                            std::memcpy(rgba.data() + (y * step.width + x) * 4, &value, 4);
                            if (ink)
                                bitmap.setPixel32(x, y,
                                                  (value & 0xFF00FF00u) | (value & 0xFF) << 16 | (value >> 16 & 0xFF));
                        }
                    if (upload == Upload::Bytes) {
                        context->uploadTexture(texture, 0, step.width, step.height, rgba);
                    } else {
                        const bool premultiply = upload == Upload::PremultipliedBitmap;
                        if (premultiply)
                            bitmap.copyPremultipliedRgba(step.width, step.height, rgba);
                        else
                            bitmap.copyRgba(step.width, step.height, rgba);
                        context->uploadBitmap(texture, 0, step.width, step.height, bitmap, premultiply);
                    }
                    for (std::int32_t y = 0; y < step.height; ++y)
                        for (std::int32_t x = 0; x < step.width; ++x)
                            std::memcpy(&texels[y * kW + x], rgba.data() + (y * step.width + x) * 4, 4);
                }
                context->setProgram(program);
                context->setBlendFactors(BlendFactor::ONE, BlendFactor::ZERO);
                context->setTexture(texture, SamplerState{});
                context->setVertexAttribute(0, corners, 0, VertexFormat::Float2);
                context->clear(0, 0, 0, 0);
                context->drawTriangles(quad, 0, 2);
                const PixelBuffer shown = context->readBackBuffer();
                int wrong = 0;
                for (std::int32_t y = 0; y < kH; ++y)
                    for (std::int32_t x = 0; x < kW; ++x) {
                        std::uint32_t expected = 0;
                        for (int c = 0; c < 4; ++c) {
                            std::uint32_t byte = (texels[y * kW + x] >> (8 * c)) & 0xFF;
                            if (packed)
                                byte = (byte * 15 + 127) / 255 * 17;
                            expected |= byte << (24 - 8 * c);
                        }
                        // Back buffer rows count from the top, texture rows from the first uploaded.
                        const std::uint32_t got = shown.pixel(x, kH - 1 - y);
                        wrong += got != expected;
                        EXPECT_EQ(got, expected) << x << "," << y;
                    }
                ASSERT_EQ(wrong, 0);
            }
            context->disposeTexture(texture);
        }
}

namespace {

// The texture's top level as drawn texel for texel onto the back buffer.
PixelBuffer shownTexels(GlesContext& context, TextureHandle texture, ProgramHandle program, VertexBufferHandle corners,
                        IndexBufferHandle quad)
{
    context.setProgram(program);
    context.setBlendFactors(BlendFactor::ONE, BlendFactor::ZERO);
    context.setTexture(texture, SamplerState{});
    context.setVertexAttribute(0, corners, 0, VertexFormat::Float2);
    context.clear(0, 0, 0, 0);
    context.drawTriangles(quad, 0, 2);
    return context.readBackBuffer();
}

} // namespace

// Each target is drawn with a view port of its own size however the targets follow each other: back buffer and
// textures of other shapes, a texture let go of while it is the target and one made after it, the back buffer
// made again at another size. A quad over the left half of clip space covers the left half of each.
TEST(GlesTexture, EachTargetDrawsAtItsOwnSize)
{
    OPEN_OR_SKIP(context);
    const auto [texelProgram, corners, quad] = texelQuad(*context);
    const ProgramHandle fill = context->createProgram(
        kTexelVertex, "#version 300 es\nprecision mediump float;\nuniform vec4 fc[1];\nout vec4 o;\n"
                      "void main() { o = fc[0]; }\n");
    const VertexBufferHandle leftHalf = context->createVertexBuffer(4, 2);
    const float xy[8] = {-1, -1, 0, -1, -1, 1, 0, 1};
    context->uploadVertexBuffer(leftHalf, xy, 0, 4);
    ASSERT_TRUE(texelProgram && fill);

    enum class Target { Back, Wide, Tall, TallLetGo, Fresh, BackResized };
    struct Step {
        Target target;
        std::int32_t width, height;
    };
    const std::vector<Step> steps = {
        {Target::Back, 16, 16}, {Target::Tall, 4, 8},        {Target::Wide, 16, 4}, {Target::Back, 16, 16},
        {Target::Tall, 4, 8},   {Target::TallLetGo, 4, 8},   {Target::Fresh, 8, 2}, {Target::Wide, 16, 4},
        {Target::Back, 16, 16}, {Target::BackResized, 8, 6}, {Target::Tall, 4, 8},  {Target::BackResized, 8, 6},
    };
    const TextureHandle wide = context->createTexture(16, 4, TextureFormat::BGRA, true, 1);
    TextureHandle tall = context->createTexture(4, 8, TextureFormat::BGRA, true, 1);
    TextureHandle fresh;
    float colour[4] = {0, 0, 0, 1};
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        SCOPED_TRACE(i);
        TextureHandle texture;
        if (step.target == Target::Wide)
            texture = wide;
        else if (step.target == Target::Tall || step.target == Target::TallLetGo)
            texture = tall;
        else if (step.target == Target::Fresh)
            texture = fresh = context->createTexture(8, 2, TextureFormat::BGRA, true, 1);
        if (step.target == Target::BackResized)
            context->configureBackBuffer(8, 6, 0);
        context->setRenderToTexture(texture);
        context->clear(0, 0, 0, 0);
        colour[i % 3] = 1;
        colour[(i + 1) % 3] = 0;
        colour[(i + 2) % 3] = 0.5f;
        context->setProgram(fill);
        context->setFragmentConstants(0, colour, 1);
        context->setBlendFactors(BlendFactor::ONE, BlendFactor::ZERO);
        context->setVertexAttribute(0, leftHalf, 0, VertexFormat::Float2);
        context->drawTriangles(quad, 0, 2);
        PixelBuffer shown;
        if (texture) {
            // Drawn texel for texel onto the back buffer, as many rows as it has.
            context->setRenderToBackBuffer();
            context->setProgram(texelProgram);
            context->setTexture(texture, SamplerState{});
            context->setVertexAttribute(0, corners, 0, VertexFormat::Float2);
            context->clear(0, 0, 0, 0);
            context->drawTriangles(quad, 0, 2);
        }
        shown = context->readBackBuffer();
        if (step.target == Target::TallLetGo) {
            context->setRenderToTexture(tall);
            context->disposeTexture(tall);
            tall = context->createTexture(4, 8, TextureFormat::BGRA, true, 1);
        }
        const std::uint32_t filled = std::uint32_t(colour[0] * 255 + 0.5f) << 24 |
                                     std::uint32_t(colour[1] * 255 + 0.5f) << 16 |
                                     std::uint32_t(colour[2] * 255 + 0.5f) << 8 | 0xFF;
        int wrong = 0;
        ASSERT_GE(shown.width, step.width);
        for (std::int32_t y = 0; y < std::min(step.height, shown.height); ++y)
            for (std::int32_t x = 0; x < step.width; ++x) {
                const std::uint32_t got = shown.pixel(x, shown.height - 1 - y);
                const std::uint32_t expected = x < step.width / 2 ? filled : 0;
                wrong += got != expected;
                EXPECT_EQ(got, expected) << x << "," << y;
            }
        ASSERT_EQ(wrong, 0);
    }
    context->disposeTexture(wide);
    context->disposeTexture(tall);
    context->disposeTexture(fresh);
}

// A bitmap of many colours, some of which the converter's memory of pixels it has seen confuses, shows what its
// RGBA copy uploaded as bytes shows.
TEST(GlesTexture, BitmapsOfManyColoursShowWhatTheirBytesWould)
{
    constexpr std::int32_t kSide = 16;
    std::string reason;
    auto context = GlesContext::createHeadless(kSide, kSide, &reason);
    KV_GPU_OR_SKIP(context, reason);
    const auto [program, corners, quad] = texelQuad(*context);
    ASSERT_TRUE(program);
    BitmapData bitmap(kSide, kSide, true, 0);
    std::uint32_t seed = 12345;
    for (std::int32_t y = 0; y < kSide; ++y)
        for (std::int32_t x = 0; x < kSide; ++x) {
            seed = seed * 1664525u + 1013904223u;
            // A few colours come back, as a glyph's do, and some pixels are blank.
            const std::uint32_t argb = (x + y) % 5 == 0 ? 0 : (x % 3 == 0 ? 0x80FFFFFFu : seed);
            bitmap.setPixel32(x, y, argb);
        }
    for (const bool premultiply : {true, false})
        for (const TextureFormat format : {TextureFormat::BGRAPacked4444, TextureFormat::BGRA}) {
            SCOPED_TRACE(premultiply ? "premultiplied" : "straight");
            SCOPED_TRACE(format == TextureFormat::BGRA ? "bytes" : "packed");
            std::vector<std::uint8_t> rgba(kSide * kSide * 4);
            if (premultiply)
                bitmap.copyPremultipliedRgba(kSide, kSide, rgba);
            else
                bitmap.copyRgba(kSide, kSide, rgba);
            const TextureHandle converted = context->createRectangleTexture(kSide, kSide, format, false);
            const TextureHandle bytes = context->createRectangleTexture(kSide, kSide, format, false);
            context->uploadBitmap(converted, 0, kSide, kSide, bitmap, premultiply);
            context->uploadTexture(bytes, 0, kSide, kSide, rgba);
            const PixelBuffer shown = shownTexels(*context, converted, program, corners, quad);
            EXPECT_EQ(shown.rgba, shownTexels(*context, bytes, program, corners, quad).rgba);
            context->disposeTexture(converted);
            context->disposeTexture(bytes);
        }
}

// A label's bitmap that keeps its texels in the texture's layout is uploaded from them, and shows what the same
// pixels converted by the upload show: changed in place at each size (the upload one texel past the bitmap, as
// a label's part is) and uploaded whole past its edges.
TEST(GlesTexture, KeptTexelsShowWhatConvertedPixelsWould)
{
    constexpr std::int32_t kW = 64, kH = 24;
    std::string reason;
    auto context = GlesContext::createHeadless(kW, kH, &reason);
    KV_GPU_OR_SKIP(context, reason);
    const auto [program, corners, quad] = texelQuad(*context);
    ASSERT_TRUE(program);
    TextEngine engine;
    TextFormat f;
    f.size = 16;
    f.color = 0xFFCC88;
    engine.setDefaultTextFormat(f);
    engine.setSize(kW, kH);
    const struct {
        const char* text;
        std::int32_t width, height, uploadWidth, uploadHeight;
    } steps[] = {
        {"Wide label", 60, 20, 61, 21}, {"Hi", 30, 16, 31, 17}, {"Wavy", 45, 20, 46, 21},
        {"Hero", 40, 18, kW, kH},       {"Ok", 63, 23, kW, kH},
    };
    for (const TextureFormat format : {TextureFormat::BGRAPacked4444, TextureFormat::BGRA}) {
        SCOPED_TRACE(format == TextureFormat::BGRA ? "bytes" : "packed");
        const auto layout =
            format == TextureFormat::BGRA ? BitmapData::TexelLayout::Rgba8888 : BitmapData::TexelLayout::Rgba4444;
        const TextureHandle kept = context->createRectangleTexture(kW, kH, format, false);
        const TextureHandle converted = context->createRectangleTexture(kW, kH, format, false);
        for (const auto& step : steps) {
            SCOPED_TRACE(step.text);
            engine.setText(step.text);
            const auto bitmap = engine.render(step.width, step.height, 2, 1, 4096, layout);
            ASSERT_EQ(bitmap->texelLayout(), layout);
            BitmapData copy(step.width, step.height, true, 0);
            copy.copyPixels(*bitmap, 0, 0, step.width, step.height, 0, 0);
            ASSERT_EQ(copy.texelLayout(), BitmapData::TexelLayout::None);
            context->uploadBitmap(kept, 0, step.uploadWidth, step.uploadHeight, *bitmap, true);
            context->uploadBitmap(converted, 0, step.uploadWidth, step.uploadHeight, copy, true);
            const PixelBuffer shown = shownTexels(*context, kept, program, corners, quad);
            EXPECT_TRUE(std::any_of(shown.rgba.begin(), shown.rgba.end(), [](std::uint8_t v) { return v != 0; }));
            EXPECT_EQ(shown.rgba, shownTexels(*context, converted, program, corners, quad).rgba);
        }
        context->disposeTexture(kept);
        context->disposeTexture(converted);
    }
}

// Blocks the context decodes are decoded ahead, off the caller's thread, when their upload is posted for a later
// turn: the texture shows what an upload decoding them in its turn shows. Uploads land in the order posted, and
// one for a texture freed before its turn is dropped, its decoding with it.
TEST(GlesTexture, PostedUploadsAreDecodedAhead)
{
    constexpr std::int32_t kSide = 16;
    std::string reason;
    auto context = GlesContext::createHeadless(kSide, kSide, &reason);
    KV_GPU_OR_SKIP(context, reason);
    context->setDecodeEtc2(true);
    const auto [program, corners, quad] = texelQuad(*context);
    ASSERT_TRUE(program);

    const auto atlas = [](std::uint8_t seed) {
        std::vector<std::uint8_t> rgba(kSide * kSide * 4);
        for (std::size_t i = 0; i < rgba.size(); ++i)
            rgba[i] = static_cast<std::uint8_t>(i * 13 + seed);
        return std::make_shared<const std::vector<std::uint8_t>>(
            writeCompressedTexture(rgba, kSide, kSide, TextureFormat::CompressedAlpha, PayloadCodec::Etc2, true));
    };
    const auto first = atlas(1), second = atlas(2);
    const TextureHandle inTurn = context->createTexture(kSide, kSide, TextureFormat::CompressedAlpha, false, 5);
    ASSERT_TRUE(context->uploadCompressedTexture(inTurn, *second, 0));
    const PixelBuffer expected = shownTexels(*context, inTurn, program, corners, quad);
    EXPECT_EQ(context->uploadsDecodedAhead(), 0);

    ManualLoop loop;
    std::vector<std::string> outcomes;
    const auto report = [&](const char* what) {
        return [&outcomes, what](bool ok) { outcomes.push_back(std::string(what) + (ok ? " landed" : " dropped")); };
    };
    const TextureHandle posted = context->createTexture(kSide, kSide, TextureFormat::CompressedAlpha, false, 5);
    const TextureHandle freed = context->createTexture(kSide, kSide, TextureFormat::CompressedAlpha, false, 5);
    context->uploadCompressedTextureAsync(posted, first, 0, loop, report("first"));
    context->uploadCompressedTextureAsync(freed, first, 0, loop, report("freed"));
    context->uploadCompressedTextureAsync(posted, second, 0, loop, report("second"));
    context->disposeTexture(freed);
    EXPECT_TRUE(outcomes.empty());
    loop.poll();
    EXPECT_EQ(outcomes, (std::vector<std::string>{"first landed", "freed dropped", "second landed"}));
    EXPECT_EQ(context->uploadsDecodedAhead(), 2);
    const PixelBuffer shown = shownTexels(*context, posted, program, corners, quad);
    EXPECT_EQ(shown.rgba, expected.rgba) << "the second upload shows, as decoded in its turn";
}
