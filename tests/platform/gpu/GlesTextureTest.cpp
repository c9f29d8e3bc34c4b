// The GPU layer's texture kinds on headless Mesa; skipped without EGL unless KV_REQUIRE_GPU=1.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/Log.h"
#include "platform/gpu/CompressedTexture.h"
#include "platform/gpu/GlesContext.h"
#include "tests/support/TestSupport.h"

using namespace kv::platform;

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
