#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "scene/core/RenderHost.h"
#include "scene/textures/Texture.h"

namespace kv::platform {
class BitmapData;
struct Bitmap;
} // namespace kv::platform

namespace kv::scene {

// A texture that owns one GPU texture of the render host it was made on: a power-of-two texture or a rectangle
// texture, filled from a bitmap (padded and mip-mapped), from compressed data or with one colour.
//
// Restore: while its host's handleLostContext() is on, a texture with a restore action (onRestore) listens for
// "context3DCreate" on its host. There it makes its GPU texture again, runs the action and, when the action
// wrote nothing, clears the texture to transparent black. Textures restore in the order their actions were last
// set. A restore action that keeps data (a bitmap, compressed bytes) holds it by shared ownership.
class ConcreteTexture : public Texture {
public:
    ConcreteTexture(platform::TextureHandle base, std::string format, std::int32_t width, std::int32_t height,
                    bool mipMapping, bool premultipliedAlpha, bool optimizedForRenderTexture = false,
                    double scale = 1.0, bool repeat = false);
    ~ConcreteTexture() override;

    // A texture of exactly `width` × `height` pixels from straight-alpha RGBA bytes (top row first), stored
    // premultiplied, without mip maps; it uploads the same pixels again after a context loss. MissingContextError
    // without a context, ArgumentError "Invalid pixel data" for a bad size.
    static std::shared_ptr<ConcreteTexture> fromPixels(std::int32_t width, std::int32_t height,
                                                       std::span<const std::uint8_t> rgba, double scale = 1.0,
                                                       bool repeat = false);

    // Writes the bitmap into the GPU texture: a bitmap of another size is cropped or padded with transparent
    // black at the right and bottom; a power-of-two texture with mip maps gets every level, each drawn from the
    // bitmap scaled down with smoothing.
    void uploadBitmapData(const platform::BitmapData& data);
    // Writes a bitmap no larger than the texture into its top-left corner and leaves the rest as it is, but for a
    // transparent column and row beside it where the texture has room: a part of the texture that shows the
    // bitmap never samples what lay beyond it. Textures without mip maps only (false otherwise, nothing
    // written); MissingContextError without a context.
    bool uploadBitmapDataPart(const platform::BitmapData& data);
    void uploadBitmap(const platform::Bitmap& bitmap);
    // Compressed-texture data from `offset`. Asynchronous when `async` is true or `onReady` is set: the upload then
    // happens on a later turn of the host's event loop and `onReady` runs after it. base::Error "This texture type
    // does not support ATF data" on a rectangle texture.
    void uploadAtfData(ByteArrayPtr data, std::int32_t offset = 0, bool async = false,
                       TextureReadyCallback onReady = {});
    // Fills the texture with `color` (RGB) at `alpha`, premultiplied when the texture is. MissingContextError
    // without a context; a clear that cannot happen is logged and leaves the texture counted as empty.
    void clear(std::uint32_t color = 0, double alpha = 0.0);
    // Makes a new GPU texture like the old one (after a loss).
    void createBase();
    // Names what made this texture in accounts of GPU memory (GpuContext::setTextureTag); a literal. A base made
    // again keeps it.
    void setTag(const char* tag);
    const char* tag() const { return m_tag; }

    const std::function<void()>& onRestore() const { return m_onRestore; }
    // Dropped (null) while lost-context handling is off. Moves this texture to the end of the restore order.
    void setOnRestore(std::function<void()> value);
    // Content was written since the GPU texture was made.
    bool dataUploaded() const { return m_dataUploaded; }

    void dispose() override;
    bool repeat() const override { return m_repeat; }
    double width() const override { return m_width / m_scale; }
    double height() const override { return m_height / m_scale; }
    double nativeWidth() const override { return m_width; }
    double nativeHeight() const override { return m_height; }
    double scale() const override { return m_scale; }
    platform::TextureHandle base() const override { return m_base; }
    // Replaces the handle; nothing else changes.
    void setBase(platform::TextureHandle value);
    ConcreteTexture* root() override { return this; }
    std::string_view format() const override { return m_format; }
    bool mipMapping() const override { return m_mipMapping; }
    bool premultipliedAlpha() const override { return m_premultipliedAlpha; }
    bool optimizedForRenderTexture() const { return m_optimizedForRenderTexture; }
    bool isRectangle() const { return m_rectangle; }

private:
    void onContextCreated();
    // The context this texture's handle belongs to, or null (none, lost, or replaced since).
    platform::GpuContext* ownContext() const;

    platform::TextureHandle m_base;
    std::string m_format;
    std::int32_t m_width;
    std::int32_t m_height;
    bool m_mipMapping;
    bool m_premultipliedAlpha;
    bool m_optimizedForRenderTexture;
    double m_scale;
    bool m_repeat;
    std::function<void()> m_onRestore;
    bool m_dataUploaded = false;
    bool m_rectangle = false;
    const char* m_tag = nullptr;
    HostLink m_host;
    // Expires on dispose, so a late asynchronous upload does not reach a disposed texture. Made only for an
    // upload that holds it: the text fields' textures come and go every time their text grows, and most never
    // upload asynchronously.
    std::shared_ptr<int> m_alive;
};

} // namespace kv::scene
