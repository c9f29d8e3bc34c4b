/*
 * Owns one GPU texture handle and fills it from bitmaps, compressed data or a flat colour. Uploads
 * go through ownContext(), which yields a context only while the texture's own one is usable. When
 * a restore callback is set and the host handles lost contexts, a new context leads to
 * onContextCreated(), which makes an empty texture with createBase() and lets the callback fill
 * it. m_dataUploaded links these steps: createBase() resets it, uploads and clear() set it, and a
 * texture still unfilled after the callback is cleared.
 */
#include "scene/textures/ConcreteTexture.h"

#include "base/Errors.h"
#include "base/Numbers.h"
#include "platform/EventLoop.h"
#include "platform/Log.h"
#include "platform/image/BitmapData.h"
#include "scene/core/RenderHost.h"
#include "scene/utils/Color.h"

namespace kv::scene {

// Takes over a handle that already exists and uploads nothing. A scale that is zero, negative or
// NaN becomes 1.
ConcreteTexture::ConcreteTexture(platform::TextureHandle base, std::string format, std::int32_t width,
                                 std::int32_t height, bool mipMapping, bool premultipliedAlpha,
                                 bool optimizedForRenderTexture, double scale, bool repeat)
    : m_base(base)
    , m_format(std::move(format))
    , m_width(width)
    , m_height(height)
    , m_mipMapping(mipMapping)
    , m_premultipliedAlpha(premultipliedAlpha)
    , m_optimizedForRenderTexture(optimizedForRenderTexture)
    , m_scale(scale > 0 ? scale : 1.0)
    , m_repeat(repeat)
{
    if (RenderHost* host = RenderHost::current()) {
        m_host.attach(host);
        if (host->context() && m_base)
            m_rectangle = host->context()->isRectangleTexture(m_base);
    }
}

ConcreteTexture::~ConcreteTexture() { dispose(); }

// Builds a texture from tightly packed RGBA bytes, four per pixel with no row padding; a longer
// span is accepted and its tail ignored. The pixels are copied into a bitmap, so the span need not
// outlive the call.
std::shared_ptr<ConcreteTexture> ConcreteTexture::fromPixels(std::int32_t width, std::int32_t height,
                                                             std::span<const std::uint8_t> rgba, double scale,
                                                             bool repeat)
{
    RenderHost* host = RenderHost::current();
    if (!host || !host->contextValid())
        throw base::MissingContextError();
    // The sides are widened before they are multiplied, so a large width and height cannot
    // overflow 32 bits and slip past the size check.
    if (width <= 0 || height <= 0 ||
        rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        throw base::ArgumentError("Invalid pixel data");
    auto bitmap = std::make_shared<platform::BitmapData>(width, height, true, 0);
    for (std::int32_t y = 0; y < height; ++y)
        for (std::int32_t x = 0; x < width; ++x) {
            // Reorders RGBA bytes into one ARGB value: 10 20 30 FF (hex) becomes 0xFF102030.
            const std::uint8_t* p = rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
            bitmap->setPixel32(x, y,
                               std::uint32_t(p[3]) << 24 | std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2]);
        }
    const platform::TextureHandle handle =
        host->context()->createTexture(width, height, platform::TextureFormat::BGRA, false, 1);
    auto texture = std::make_shared<ConcreteTexture>(handle, "bgra", width, height, false, true, false, scale, repeat);
    texture->uploadBitmapData(*bitmap);
    ConcreteTexture* raw = texture.get();
    // The callback holds the bitmap, so the pixels survive for a restore, but only a raw pointer
    // to the texture: a shared one would be a cycle that keeps the texture alive for ever.
    // dispose(), which the destructor runs, drops the callback before the pointer can dangle.
    texture->setOnRestore([raw, bitmap] { raw->uploadBitmapData(*bitmap); });
    return texture;
}

platform::GpuContext* ConcreteTexture::ownContext() const
{
    platform::GpuContext* context = m_host.sameContext();
    return context && !context->isLost() ? context : nullptr;
}

// Uploads only the area the bitmap covers, sparing the rest of a larger texture. False means
// nothing was sent, because the texture has mip levels or the bitmap does not fit, and the caller
// needs another way. A 100x20 bitmap in a 128x20 texture sends 101x20 pixels.
bool ConcreteTexture::uploadBitmapDataPart(const platform::BitmapData& data)
{
    if (m_mipMapping || data.width() > m_width || data.height() > m_height)
        return false;
    platform::GpuContext* context = ownContext();
    if (!context)
        throw base::MissingContextError();
    // One transparent row and column more where the texture has them: what a longer text left there would
    // otherwise bleed into the edge a smoothed image samples. The upload clears what lies past the bitmap.
    const std::int32_t width = std::min(data.width() + 1, m_width);
    const std::int32_t height = std::min(data.height() + 1, m_height);
    context->uploadBitmap(m_base, 0, width, height, data, m_premultipliedAlpha);
    return true;
}

void ConcreteTexture::uploadBitmapData(const platform::BitmapData& data)
{
    platform::GpuContext* context = ownContext();
    if (!context)
        throw base::MissingContextError();

    // The upload pads a smaller bitmap with transparent black; only the mip levels are drawn from a padded copy.
    context->uploadBitmap(m_base, 0, m_width, m_height, data, m_premultipliedAlpha);

    // Both sides must exceed 1 here, so the half-size work bitmap below has at least one pixel
    // each way.
    if (!m_rectangle && m_mipMapping && m_width > 1 && m_height > 1) {
        const platform::BitmapData* source = &data;
        std::unique_ptr<platform::BitmapData> padded;
        if (data.width() != m_width || data.height() != m_height) {
            padded = std::make_unique<platform::BitmapData>(m_width, m_height, true, 0);
            padded->copyPixels(data, 0, 0, data.width(), data.height(), 0, 0);
            source = padded.get();
        }
        std::int32_t levelWidth = m_width >> 1;
        std::int32_t levelHeight = m_height >> 1;
        std::int32_t level = 1;
        platform::BitmapData work(levelWidth, levelHeight, true, 0);
        platform::BitmapTransform transform;
        transform.a = transform.d = 0.5;
        // Each level is scaled from the full-size source, not from the level before, so the
        // transform halves along with the sides. An 8x2 texture gets 4x1, then 2x0 and 1x0 sent as
        // 2x1 and 1x1, and stops at 0x0; that matches the four levels createBase() allocates,
        // level 0 included.
        while (levelWidth >= 1 || levelHeight >= 1) {
            // A side that reached 0 is still one pixel on the GPU: clear that pixel too, or the smaller levels
            // would be drawn over the previous one.
            const std::int32_t gpuWidth = std::max(levelWidth, 1);
            const std::int32_t gpuHeight = std::max(levelHeight, 1);
            work.fillRect(0, 0, gpuWidth, gpuHeight, 0);
            work.draw(*source, transform, true);
            context->uploadBitmap(m_base, level, gpuWidth, gpuHeight, work, m_premultipliedAlpha);
            transform.a *= 0.5;
            transform.d *= 0.5;
            ++level;
            levelWidth >>= 1;
            levelHeight >>= 1;
        }
    }
    m_dataUploaded = true;
}

void ConcreteTexture::uploadBitmap(const platform::Bitmap& bitmap)
{
    if (bitmap.bitmapData)
        uploadBitmapData(*bitmap.bitmapData);
}

// Uploads at once or through the event loop; passing a callback is enough to ask for the latter.
// The callback reports that the attempt is over, not that it succeeded: a failed upload is logged
// and the callback still runs. Null data or a negative offset returns without calling it.
void ConcreteTexture::uploadAtfData(ByteArrayPtr data, std::int32_t offset, bool async, TextureReadyCallback onReady)
{
    const bool isAsync = async || onReady;
    if (m_rectangle)
        throw base::Error("This texture type does not support ATF data");
    platform::GpuContext* context = ownContext();
    if (!context)
        throw base::MissingContextError();
    if (!data || offset < 0) {
        platform::logError("[SceneGraph] No compressed texture data to upload");
        return;
    }
    const auto start = static_cast<std::size_t>(offset);
    RenderHost* host = m_host.host();
    platform::EventLoop* loop = host ? host->eventLoop() : nullptr;
    if (isAsync && loop) {
        // One token serves all pending uploads of this texture. dispose() resets it, so a late
        // completion finds it expired and must test that before it touches any member through
        // `this`.
        if (!m_alive)
            m_alive = std::make_shared<int>(0);
        context->uploadCompressedTextureAsync(
            m_base, data, start, *loop,
            [this, alive = std::weak_ptr<int>(m_alive), target = m_base, onReady = std::move(onReady)](bool ok) {
                if (alive.expired())
                    return;
                // Its GPU texture was freed or replaced before the upload's turn came (a window closed and shown
                // again in one frame, say): nothing was lost, and the texture's own upload, if any, follows.
                if (m_base != target)
                    return;
                if (!ok)
                    platform::logError("[SceneGraph] Compressed texture data could not be uploaded");
                if (onReady)
                    onReady(*this);
            });
        // Set when the upload is queued, not when it ends; otherwise onContextCreated() would
        // clear a texture whose restore callback has just started an asynchronous upload.
        m_dataUploaded = true;
        return;
    }
    if (isAsync)
        platform::logWarning("[SceneGraph] No event loop for an asynchronous texture upload; uploading at once");
    if (!context->uploadCompressedTexture(m_base, *data, start)) {
        platform::logError("[SceneGraph] Compressed texture data could not be uploaded");
        if (!isAsync)
            return;
    } else {
        m_dataUploaded = true;
    }
    if (onReady)
        onReady(*this);
}

// Fills the texture by rendering into it. Without a valid current host it throws, whereas a
// missing GPU texture or a compressed format is only logged.
void ConcreteTexture::clear(std::uint32_t color, double alpha)
{
    RenderHost* current = RenderHost::current();
    if (!current || !current->contextValid())
        throw base::MissingContextError();
    // Premultiplied textures store colour already scaled by alpha: 0x804020 at alpha 0.5 is
    // cleared to 0x402010.
    if (m_premultipliedAlpha && alpha < 1.0)
        color = Color::rgb(base::toInt32(Color::getRed(color) * alpha), base::toInt32(Color::getGreen(color) * alpha),
                           base::toInt32(Color::getBlue(color) * alpha));
    platform::GpuContext* context = ownContext();
    if (!context || !context->hasTexture(m_base) || m_format.find("compressed") != std::string::npos) {
        platform::logError(
            "[SceneGraph] Texture could not be cleared: its GPU texture is gone or cannot be a render target");
        return;
    }
    context->setRenderToTexture(m_base);
    context->clear(Color::getRed(color) / 255.0, Color::getGreen(color) / 255.0, Color::getBlue(color) / 255.0, alpha);
    // The back buffer becomes the target whatever was bound before, so code drawing into another
    // texture has to bind that one again.
    context->setRenderToBackBuffer();
    m_dataUploaded = true;
}

// Makes a new, empty GPU texture with the same size, format and kind, and overwrites the handle
// without disposing the old one. With no valid context the old handle stays.
void ConcreteTexture::createBase()
{
    RenderHost* host = m_host.host();
    if (!host || !host->contextValid())
        return;
    platform::GpuContext* context = host->context();
    const platform::TextureFormat format = toGpuFormat(m_format);
    if (m_rectangle) {
        m_base = context->createRectangleTexture(m_width, m_height, format, m_optimizedForRenderTexture);
    } else {
        std::int32_t levels = 1;
        // Counts halvings of the longer side down to 1: 8 gives 8, 4, 2, hence 4 levels with the
        // full-size one.
        if (m_mipMapping)
            for (std::int32_t side = std::max(m_width, m_height); side > 1; side >>= 1)
                ++levels;
        m_base = context->createTexture(m_width, m_height, format, m_optimizedForRenderTexture, levels);
    }
    if (m_tag && m_base)
        context->setTextureTag(m_base, m_tag);
    m_dataUploaded = false;
}

// Keeps the pointer, not a copy, because createBase() tags the replacement texture with it; the
// characters must outlive this object.
void ConcreteTexture::setTag(const char* tag)
{
    m_tag = tag;
    if (platform::GpuContext* context = ownContext(); context && m_base)
        context->setTextureTag(m_base, tag);
}

// Removes the listener first, so replacing a callback never registers it twice. If the host does
// not handle lost contexts the callback is dropped at once, which also frees what it captured.
void ConcreteTexture::setOnRestore(std::function<void()> value)
{
    RenderHost* host = m_host.host();
    if (host)
        host->removeEventListener(Event::CONTEXT3D_CREATE, this, &ConcreteTexture::onContextCreated);
    if (value && host && host->handleLostContext()) {
        m_onRestore = std::move(value);
        host->addEventListener(Event::CONTEXT3D_CREATE, this, &ConcreteTexture::onContextCreated);
    } else {
        m_onRestore = nullptr;
    }
}

// Swaps the handle without disposing the previous one, which remains the caller's concern. A
// pending asynchronous upload aimed at the old handle then skips its callback.
void ConcreteTexture::setBase(platform::TextureHandle value)
{
    m_base = value;
    if (platform::GpuContext* context = ownContext(); context && m_base)
        m_rectangle = context->isRectangleTexture(m_base);
}

// Can run twice, by hand and again from the destructor: the emptied handle keeps the GPU texture
// from being disposed a second time.
void ConcreteTexture::dispose()
{
    // Only the context that made the texture may dispose it; after a loss its handle is merely stale.
    if (platform::GpuContext* context = m_host.sameContext(); context && m_base)
        context->disposeTexture(m_base);
    m_base = {};
    setOnRestore(nullptr);
    if (RenderHost* host = m_host.host())
        host->removeEventListenersOf(this);
    m_alive.reset();
    Texture::dispose();
}

void ConcreteTexture::onContextCreated()
{
    RenderHost* host = m_host.host();
    if (!host || !host->contextValid())
        return;
    // The new context is adopted before anything is created, since the callback's uploads look it
    // up through ownContext().
    m_host.renewGeneration();
    createBase();
    // One texture's failure must not keep the others from restoring.
    try {
        if (m_onRestore)
            m_onRestore();
    } catch (const std::exception& e) {
        platform::logError(std::string("[SceneGraph] Texture restore failed: ") + e.what());
    }
    // Reached with the flag unset when there is no callback, or when it threw or uploaded nothing;
    // clearing gives the new texture defined contents.
    if (!m_dataUploaded)
        clear();
}

} // namespace kv::scene
