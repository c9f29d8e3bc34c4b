/*
 * Exercises the PNG writer, a GPU context that counts its calls, and an OpenGL ES context made
 * without a window, and checks the results in pixels and counters. Written images are read back
 * through libpng, so the writer is not judged by its own code. The GLES tests share one path:
 * create a headless context, skip where there is none, clear or draw, then compare the read-back
 * pixels as 0xRRGGBBAA. Both kinds of context are also lost and restored, to see what each answers
 * in between and afterwards.
 */
#include <gtest/gtest.h>

#include <png.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "platform/gpu/GlesContext.h"
#include "platform/gpu/PngWriter.h"
#include "platform/gpu/RecordingGpuContext.h"
#include "tests/support/TestSupport.h"

using namespace kv::platform;

namespace {

// Decodes in libpng's two stages: the first reads the header and gives the size, the second fills
// the pixels. A failure in either returns a buffer without pixels, so the caller's comparison
// fails.
PixelBuffer readPng(const std::filesystem::path& path)
{
    PixelBuffer result;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return result;
    // Set between the two stages: libpng converts to this format, and PNG_IMAGE_SIZE counts four
    // bytes a pixel because of it.
    image.format = PNG_FORMAT_RGBA;
    result.width = static_cast<std::int32_t>(image.width);
    result.height = static_cast<std::int32_t>(image.height);
    result.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, result.rgba.data(), 0, nullptr))
        return {};
    return result;
}

} // namespace

TEST(PngWriter, WritesWhatItIsGiven)
{
    kv::test::TempDir dir;
    PixelBuffer pixels;
    pixels.width = 3;
    pixels.height = 2;
    // Red rises by 40 and alpha falls by 1 from pixel to pixel, so swapped pixels or channels
    // show. Pixel (2, 1) is i = 1 * 3 + 2 = 5: red 200, green 7, blue 200, alpha 250, hence
    // 0xC807C8FA.
    for (int i = 0; i < 6; ++i)
        pixels.rgba.insert(pixels.rgba.end(), {std::uint8_t(i * 40), 7, 200, std::uint8_t(255 - i)});
    const auto path = dir.path() / "frame.png";
    std::string error;
    ASSERT_TRUE(writePng(path, pixels, &error)) << error;
    const PixelBuffer back = readPng(path);
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.rgba, pixels.rgba);
    EXPECT_EQ(back.pixel(2, 1), 0xC807C8FAu);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "frame.png.part"));

    // The folder does not exist, so the write has to fail and give a reason. An image without
    // pixels is refused even at a path that was just written.
    EXPECT_FALSE(writePng(dir.path() / "missing" / "frame.png", pixels, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(writePng(path, PixelBuffer{}, &error));
}

TEST(RecordingGpuContext, CountsChangesAndCatchesStaleHandles)
{
    RecordingGpuContext context(nullptr, 64, 32);
    const ProgramHandle program = context.createProgram("v", "f");
    const VertexBufferHandle vertices = context.createVertexBuffer(4, 8);
    const IndexBufferHandle indices = context.createIndexBuffer(6);
    context.setProgram(program);
    context.setProgram(program);
    context.setBlendFactors(BlendFactor::ONE, BlendFactor::ONE_MINUS_SOURCE_ALPHA);
    context.setBlendFactors(BlendFactor::ONE, BlendFactor::ONE);
    context.drawTriangles(indices, 0, 2);
    // The repeated program counts once, and the two blend settings made before the draw count as
    // one change between them.
    EXPECT_EQ(context.counters().programChanges, 1);
    EXPECT_EQ(context.counters().blendChanges, 1);
    EXPECT_EQ(context.counters().drawCalls, 1);
    EXPECT_EQ(context.counters().triangles, 2);

    context.loseContext();
    EXPECT_EQ(context.driverInfo(), "Disposed");
    // A draw on a lost context is counted apart: drawCalls still stands at 1 when the test ends.
    context.drawTriangles(indices, 0, 2);
    EXPECT_EQ(context.counters().callsWhileLost, 1);
    context.restoreContext();
    EXPECT_FALSE(context.isLost());
    // Both handles date from before the loss and the restore does not revive them, so this upload
    // and the draw after it add one stale use each.
    context.uploadVertexBuffer(vertices, {}, 0, 4);
    context.drawTriangles(indices, 0, 2);
    EXPECT_EQ(context.counters().staleHandleUses, 2);
    EXPECT_EQ(context.counters().drawCalls, 1);
    EXPECT_EQ(context.readBackBuffer().rgba.size(), 64u * 32 * 4);
}

TEST(GlesContext, ReadsBackClearsAndScissoredClears)
{
    std::string reason;
    auto context = GlesContext::createHeadless(8, 4, &reason);
    KV_GPU_OR_SKIP(context, reason);
    EXPECT_NE(context->driverInfo().find("OpenGL ES"), std::string::npos);
    // OpenGL's own clear obeys the scissor, but this context's clear has to fill the whole buffer:
    // the far corner (7, 3) turns red although the scissor holds a single pixel.
    context->setScissorRectangle(ScissorRect{0, 0, 1, 1});
    context->clear(1, 0, 0, 1);
    PixelBuffer pixels = context->readBackBuffer();
    ASSERT_EQ(pixels.width, 8);
    ASSERT_EQ(pixels.height, 4);
    EXPECT_EQ(pixels.pixel(7, 3), 0xFF0000FFu);

    EXPECT_THROW(context->createProgram("#version 300 es\nvoid main() { nonsense; }", "x"), std::runtime_error);
    context->loseContext();
    EXPECT_TRUE(context->isLost());
    EXPECT_TRUE(context->readBackBuffer().rgba.empty());
    context->restoreContext();
    context->clear(0, 0, 1, 1);
    EXPECT_EQ(context->readBackBuffer().pixel(0, 0), 0x0000FFFFu);
}

TEST(GlesContext, BackBufferStorageIsMadeOnceAtTheSizeConfiguredLast)
{
    std::string reason;
    auto context = GlesContext::createHeadless(96, 64, &reason);
    KV_GPU_OR_SKIP(context, reason);
    // Start-up's sequence: the size made with the context, a placeholder, then the view port's size.
    context->configureBackBuffer(32, 32, 0);
    context->configureBackBuffer(96, 64, 0);
    // Sizes have been configured and no storage made yet. It comes with first use at 96 × 64,
    // where (95, 63) is the last corner and would lie outside 32 × 32.
    EXPECT_EQ(context->backBufferAllocations(), 0);
    context->clear(0, 1, 0, 1);
    EXPECT_EQ(context->readBackBuffer().pixel(95, 63), 0x00FF00FFu);
    EXPECT_EQ(context->backBufferAllocations(), 1);
    context->configureBackBuffer(96, 64, 0);
    context->clear(0, 0, 1, 1);
    EXPECT_EQ(context->backBufferAllocations(), 1) << "the same size keeps its storage";

    // The reported width changes at once, while the new storage is counted after the next clear
    // and read-back.
    context->configureBackBuffer(20, 10, 0);
    EXPECT_EQ(context->backBufferWidth(), 20);
    context->clear(1, 0, 0, 1);
    const PixelBuffer resized = context->readBackBuffer();
    EXPECT_EQ(resized.width, 20);
    EXPECT_EQ(resized.height, 10);
    EXPECT_EQ(resized.pixel(19, 9), 0xFF0000FFu);
    EXPECT_EQ(context->backBufferAllocations(), 2);
}

// Buffers made, filled and let go of in any order draw what was last uploaded to them: a buffer made after one
// was let go of may get its name, and one filled while another is drawn from is filled all the same.
TEST(GlesContext, BuffersDrawWhatWasUploadedToThem)
{
    std::string reason;
    auto context = GlesContext::createHeadless(8, 2, &reason);
    KV_GPU_OR_SKIP(context, reason);
    // Positions pass through unchanged as clip space and covered pixels turn white, so the
    // read-back shows just where the quad lies.
    const ProgramHandle fill = context->createProgram(
        "#version 300 es\nlayout(location = 0) in vec2 p;\nvoid main() { gl_Position = vec4(p, 0.0, 1.0); }\n",
        "#version 300 es\nprecision mediump float;\nout vec4 o;\nvoid main() { o = vec4(1.0); }\n");
    ASSERT_TRUE(fill);
    // Each step works on the buffers the one before left. The first has to make both, since the
    // handles start out empty.
    struct Step {
        const char* what;
        bool newVertices, newIndices, keepOther;
        std::int32_t from, to; // columns the quad covers
    };
    const std::vector<Step> steps = {
        {"first", true, true, false, 0, 8},         {"uploaded again", false, false, false, 2, 4},
        {"new vertices", true, false, false, 1, 7}, {"new indices", false, true, false, 0, 2},
        {"both new", true, true, false, 6, 8},      {"another drawn from meanwhile", false, false, true, 3, 5},
        {"new after that", true, true, true, 4, 8},
    };
    VertexBufferHandle vertices, other = context->createVertexBuffer(4, 2);
    IndexBufferHandle indices;
    const std::uint16_t order[6] = {0, 1, 2, 1, 3, 2};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.newVertices) {
            context->disposeVertexBuffer(vertices);
            vertices = context->createVertexBuffer(4, 2);
        }
        // Indices are uploaded only into a new buffer, so the other steps also show that earlier
        // contents last.
        if (step.newIndices) {
            context->disposeIndexBuffer(indices);
            indices = context->createIndexBuffer(6);
            context->uploadIndexBuffer(indices, order, 0, 6);
        }
        context->setProgram(fill);
        if (step.keepOther) {
            // With all corners at the origin this draw covers no pixel. It only puts the other
            // buffer into use before the tested one is filled.
            const float none[8] = {};
            context->uploadVertexBuffer(other, none, 0, 4);
            context->setVertexAttribute(0, other, 0, VertexFormat::Float2);
            context->clear(0, 0, 0, 0);
            context->drawTriangles(indices, 0, 2);
        }
        // Eight columns span clip space from -1 to 1, so column edge c lies at c / 4 - 1: edges 2
        // and 4 become -0.5 and 0.
        const float x0 = step.from / 4.0f - 1, x1 = step.to / 4.0f - 1;
        const float xy[8] = {x0, -1, x1, -1, x0, 1, x1, 1};
        context->uploadVertexBuffer(vertices, xy, 0, 4);
        context->setVertexAttribute(0, vertices, 0, VertexFormat::Float2);
        context->clear(0, 0, 0, 0);
        context->drawTriangles(indices, 0, 2);
        const PixelBuffer shown = context->readBackBuffer();
        for (std::int32_t x = 0; x < 8; ++x)
            EXPECT_EQ(shown.pixel(x, 1), x >= step.from && x < step.to ? 0xFFFFFFFFu : 0u) << x;
    }
}
