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

PixelBuffer readPng(const std::filesystem::path& path)
{
    PixelBuffer result;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return result;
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
    EXPECT_EQ(context.counters().programChanges, 1);
    EXPECT_EQ(context.counters().blendChanges, 1);
    EXPECT_EQ(context.counters().drawCalls, 1);
    EXPECT_EQ(context.counters().triangles, 2);

    context.loseContext();
    EXPECT_EQ(context.driverInfo(), "Disposed");
    context.drawTriangles(indices, 0, 2);
    EXPECT_EQ(context.counters().callsWhileLost, 1);
    context.restoreContext();
    EXPECT_FALSE(context.isLost());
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
