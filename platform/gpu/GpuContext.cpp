/*
 * Provides uploads built on the context's other calls: bitmaps become RGBA bytes for
 * uploadTexture, and compressed files are prepared at once but uploaded from a later event loop
 * turn.
 */
#include "platform/gpu/GpuContext.h"

#include "platform/EventLoop.h"
#include "platform/image/BitmapData.h"

namespace kv::platform {

// Red ends up in the top byte: bytes 12 34 56 78 in hex give 0x12345678. Outside the buffer the
// result is 0.
std::uint32_t PixelBuffer::pixel(std::int32_t x, std::int32_t y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return 0;
    const std::uint8_t* p =
        rgba.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

void GpuContext::uploadBitmap(TextureHandle texture, std::int32_t mipLevel, std::int32_t width, std::int32_t height,
                              const BitmapData& bitmap, bool premultiply)
{
    // Kept between uploads: a label changed every frame would otherwise allocate its pixels each time.
    thread_local std::vector<std::uint8_t> pixels;
    if (premultiply)
        bitmap.copyPremultipliedRgba(width, height, pixels);
    else
        bitmap.copyRgba(width, height, pixels);
    uploadTexture(texture, mipLevel, width, height, pixels);
    // Up to 1 MiB is kept, which is 512x512 pixels at 4 bytes.
    if (pixels.capacity() > (std::size_t{1} << 20))
        std::vector<std::uint8_t>().swap(pixels);
}

void GpuContext::uploadCompressedTextureAsync(TextureHandle texture,
                                              std::shared_ptr<const std::vector<std::uint8_t>> bytes,
                                              std::size_t offset, EventLoop& loop, std::function<void(bool)> ready)
{
    // Prepared before posting, so decoding can run while the turn is awaited.
    if (bytes)
        prepareCompressedTexture(bytes, offset);
    // The task holds the bytes alive, but not the context: once that is gone, it returns without
    // calling ready. Null bytes or a freed texture report false.
    loop.post([this, alive = std::weak_ptr<int>(m_alive), texture, bytes = std::move(bytes), offset,
               ready = std::move(ready)] {
        if (alive.expired())
            return;
        // A texture freed meanwhile is not read into.
        const bool ok = bytes && hasTexture(texture) && uploadCompressedTexture(texture, *bytes, offset);
        if (ready)
            ready(ok);
    });
}

} // namespace kv::platform
