#include "scene/textures/ConcreteTexture.h"

#include "base/Errors.h"
#include "scene/core/RenderHost.h"

namespace kv::scene {

ConcreteTexture::ConcreteTexture(platform::TextureHandle base, std::string format, std::int32_t width,
                                 std::int32_t height, bool mipMapping, bool premultipliedAlpha,
                                 bool optimizedForRenderTexture, double scale, bool repeat)
    : mBase(base)
    , mFormat(std::move(format))
    , mWidth(width)
    , mHeight(height)
    , mMipMapping(mipMapping)
    , mPremultipliedAlpha(premultipliedAlpha)
    , mOptimizedForRenderTexture(optimizedForRenderTexture)
    , mScale(scale > 0 ? scale : 1.0)
    , mRepeat(repeat)
{
    if (RenderHost* host = RenderHost::current()) {
        host->addEventListener(Event::CONTEXT3D_CREATE, this, &ConcreteTexture::onContextCreated);
        mHost.attach(host);
    }
}

ConcreteTexture::~ConcreteTexture() { dispose(); }

std::shared_ptr<ConcreteTexture> ConcreteTexture::fromPixels(std::int32_t width, std::int32_t height,
                                                            std::span<const std::uint8_t> rgba, double scale,
                                                            bool repeat)
{
    RenderHost* host = RenderHost::current();
    if (!host || !host->contextValid())
        throw base::MissingContextError();
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        throw base::ArgumentError("Invalid pixel data");
    auto premultiplied = std::make_shared<std::vector<std::uint8_t>>(rgba.begin(),
                                                                     rgba.begin() + std::ptrdiff_t(width) * height * 4);
    for (std::size_t i = 0; i < premultiplied->size(); i += 4) {
        const unsigned alpha = (*premultiplied)[i + 3];
        for (std::size_t k = 0; k < 3; ++k)
            (*premultiplied)[i + k] = static_cast<std::uint8_t>(((*premultiplied)[i + k] * alpha + 127) / 255);
    }
    platform::GpuContext* context = host->context();
    const platform::TextureHandle handle =
        context->createTexture(width, height, platform::TextureFormat::BGRA, false, 1);
    auto texture = std::make_shared<ConcreteTexture>(handle, "bgra", width, height, false, true, false, scale, repeat);
    texture->uploadPixels(*premultiplied);
    // The restore action holds the pixels, not the texture.
    ConcreteTexture* raw = texture.get();
    texture->setOnRestore([raw, premultiplied] { raw->uploadPixels(*premultiplied); });
    return texture;
}

std::shared_ptr<ConcreteTexture> ConcreteTexture::fromColor(std::int32_t width, std::int32_t height, std::uint32_t argb)
{
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width > 0 ? width : 0) *
                                     static_cast<std::size_t>(height > 0 ? height : 0) * 4);
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = static_cast<std::uint8_t>(argb >> 16);
        pixels[i + 1] = static_cast<std::uint8_t>(argb >> 8);
        pixels[i + 2] = static_cast<std::uint8_t>(argb);
        pixels[i + 3] = static_cast<std::uint8_t>(argb >> 24);
    }
    return fromPixels(width, height, pixels);
}

void ConcreteTexture::uploadPixels(std::span<const std::uint8_t> rgba)
{
    platform::GpuContext* context = mHost.sameContext();
    if (!context || context->isLost())
        throw base::MissingContextError();
    context->uploadTexture(mBase, 0, mWidth, mHeight, rgba);
}

void ConcreteTexture::dispose()
{
    if (RenderHost* host = mHost.host())
        host->removeEventListenersOf(this);
    // Only the context that made the texture may dispose it; after a loss its handle is merely stale.
    if (platform::GpuContext* context = mHost.sameContext(); context && mBase)
        context->disposeTexture(mBase);
    mHost.reset();
    mBase = {};
    mOnRestore = nullptr;
}

void ConcreteTexture::onContextCreated()
{
    RenderHost* host = mHost.host();
    if (!host || !host->contextValid())
        return;
    mHost.renewGeneration();
    mBase = host->context()->createTexture(mWidth, mHeight, platform::TextureFormat::BGRA, mOptimizedForRenderTexture,
                                           1);
    if (mOnRestore)
        mOnRestore();
}

} // namespace kv::scene
