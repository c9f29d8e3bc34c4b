#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "scene/core/RenderHost.h"
#include "scene/textures/Texture.h"

namespace kv::scene {

// A texture that owns one GPU texture of the current render host's context.
//
// While it lives, the texture listens for "context3DCreate" on the host it was made on and, after a context
// loss, makes its GPU texture again and runs its restore action (onRestore).
class ConcreteTexture : public Texture {
public:
    ConcreteTexture(platform::TextureHandle base, std::string format, std::int32_t width, std::int32_t height,
                    bool mipMapping, bool premultipliedAlpha, bool optimizedForRenderTexture = false,
                    double scale = 1.0, bool repeat = false);
    ~ConcreteTexture() override;

    // A texture of `width` × `height` pixels from straight-alpha RGBA bytes (top row first), stored
    // premultiplied; it uploads the same pixels again after a context loss. MissingContextError without a
    // context.
    static std::shared_ptr<ConcreteTexture> fromPixels(std::int32_t width, std::int32_t height,
                                                      std::span<const std::uint8_t> rgba, double scale = 1.0,
                                                      bool repeat = false);
    // One colour, 0xAARRGGBB.
    static std::shared_ptr<ConcreteTexture> fromColor(std::int32_t width, std::int32_t height, std::uint32_t argb);

    // Uploads RGBA bytes that are already in this texture's alpha convention.
    void uploadPixels(std::span<const std::uint8_t> rgba);
    void setOnRestore(std::function<void()> onRestore) { mOnRestore = std::move(onRestore); }

    void dispose() override;
    bool repeat() const override { return mRepeat; }
    double width() const override { return mWidth / mScale; }
    double height() const override { return mHeight / mScale; }
    double nativeWidth() const override { return mWidth; }
    double nativeHeight() const override { return mHeight; }
    double scale() const override { return mScale; }
    platform::TextureHandle base() const override { return mBase; }
    ConcreteTexture* root() override { return this; }
    std::string_view format() const override { return mFormat; }
    bool mipMapping() const override { return mMipMapping; }
    bool premultipliedAlpha() const override { return mPremultipliedAlpha; }
    bool optimizedForRenderTexture() const { return mOptimizedForRenderTexture; }

private:
    void onContextCreated();

    platform::TextureHandle mBase;
    std::string mFormat;
    std::int32_t mWidth;
    std::int32_t mHeight;
    bool mMipMapping;
    bool mPremultipliedAlpha;
    bool mOptimizedForRenderTexture;
    double mScale;
    bool mRepeat;
    std::function<void()> mOnRestore;
    HostLink mHost;
};

} // namespace kv::scene
