#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gpu/GpuTypes.h"
#include "scene_events/geom/Rectangle.h"

namespace kv::platform {
class BitmapData;
struct Bitmap;
} // namespace kv::platform

namespace kv::scene {

class ConcreteTexture;
class TextureOptions;
class VertexData;

// A byte buffer of compressed-texture (ATF) data; textures keep it for restoring, so it is shared and not copied.
using ByteArray = std::vector<std::uint8_t>;
using ByteArrayPtr = std::shared_ptr<const ByteArray>;
// Makes a new asset on each call: a std::shared_ptr<platform::Bitmap> or a ByteArrayPtr.
using AssetFactory = std::function<std::any()>;
// Told when an asynchronous compressed upload is ready.
using TextureReadyCallback = std::function<void(ConcreteTexture&)>;

// Everything an image can draw. Sizes are in points; `scale` is pixels per point. A concrete texture owns a
// GPU texture; a sub-texture shows a region of another texture. Textures are shared: hold them by shared_ptr.
//
// The factories need the current render host's context (MissingContextError without one). Textures without
// mip maps or repeat become rectangle textures of the exact size where the host's profile is not
// "baselineConstrained" and the context offers them. Under that profile such a texture (not a render target)
// is a rectangle texture one transparent pixel wider and higher than a side that is not a power of two, and
// the factory returns a sub-texture of the requested size that owns it: drawn exactly as the padded texture
// was, stored at about its own size. Otherwise the GPU texture is padded to powers of two, with such a
// sub-texture.
class Texture {
public:
    virtual ~Texture() = default;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    virtual void dispose() { }
    // Fits the texture coordinates (and, with a frame, the positions) of `count` vertices to this texture.
    virtual void adjustVertexData(VertexData& /*vertexData*/, std::int32_t /*vertexID*/, std::int32_t /*count*/) { }
    // Maps coordinate pairs of this texture into the GPU texture's; pair k sits at startIndex + k·(stride + 2).
    virtual void adjustTexCoords(std::vector<double>& /*texCoords*/, std::int32_t /*startIndex*/ = 0,
                                 std::int32_t /*stride*/ = 0, std::int32_t /*count*/ = -1)
    {
    }

    // The trimmed image's placement, or null.
    virtual const Rectangle* frame() const { return nullptr; }
    virtual bool repeat() const { return false; }
    virtual double width() const { return 0; }
    virtual double height() const { return 0; }
    virtual double nativeWidth() const { return 0; }
    virtual double nativeHeight() const { return 0; }
    virtual double scale() const { return 1.0; }
    // The GPU texture drawn; textures of one atlas share it.
    virtual platform::TextureHandle base() const { return {}; }
    virtual ConcreteTexture* root() { return nullptr; }
    virtual std::string_view format() const { return "bgra"; }
    virtual bool mipMapping() const { return false; }
    virtual bool premultipliedAlpha() const { return false; }

    // A texture of `width` × `height` points, transparent; its restore action clears it. A scale of 0 or less
    // is the content scale factor.
    static std::shared_ptr<Texture> empty(double width, double height, bool premultipliedAlpha = true,
                                          bool mipMapping = true, bool optimizeForRenderToTexture = false,
                                          double scale = -1, std::string_view format = "bgra", bool repeat = false);
    // One colour, 0xAARRGGBB, stored premultiplied.
    static std::shared_ptr<Texture> fromColor(double width, double height, std::uint32_t color = 0xFFFFFFFF,
                                              bool optimizeForRenderToTexture = false, double scale = -1,
                                              std::string_view format = "bgra");
    // The bitmap's pixels; the texture keeps the bitmap (shared, not copied) to upload it again after a loss.
    static std::shared_ptr<Texture> fromBitmapData(std::shared_ptr<platform::BitmapData> data,
                                                   bool generateMipMaps = true, bool optimizeForRenderToTexture = false,
                                                   double scale = 1, std::string_view format = "bgra",
                                                   bool repeat = false);
    static std::shared_ptr<Texture> fromBitmap(const std::shared_ptr<platform::Bitmap>& bitmap,
                                               bool generateMipMaps = true, bool optimizeForRenderToTexture = false,
                                               double scale = 1, std::string_view format = "bgra", bool repeat = false);
    // Compressed-texture data (see AtfData); with `async` the upload finishes on a later loop turn and `async`
    // is then called. The bytes are kept for restoring.
    static std::shared_ptr<ConcreteTexture> fromAtfData(ByteArrayPtr data, double scale = 1, bool useMipMaps = true,
                                                        TextureReadyCallback async = {}, bool repeat = false);
    // Calls the factory once; after a loss it calls it again instead of keeping the first asset.
    static std::shared_ptr<Texture> fromEmbeddedAsset(const AssetFactory& assetClass, bool mipMapping = true,
                                                      bool optimizeForRenderToTexture = false, double scale = 1,
                                                      std::string_view format = "bgra", bool repeat = false);
    // An AssetFactory, a shared Bitmap, a shared BitmapData or a ByteArrayPtr, with the options' settings (no
    // options: scale 1, no mip maps, "bgra", no repeat).
    static std::shared_ptr<Texture> fromData(const std::any& data, const TextureOptions* options = nullptr);
    // A region of `texture` (the whole of it when `region` is null), not owning it.
    static std::shared_ptr<Texture> fromTexture(std::shared_ptr<Texture> texture, const Rectangle* region = nullptr,
                                                const Rectangle* frame = nullptr, bool rotated = false);

    // The GPU format of a format name; ArgumentError "Invalid texture format: " + name for others.
    static platform::TextureFormat toGpuFormat(std::string_view format);

    // Framework-internal: the last run of plain images (RenderSupport) that saw this texture share its batch's
    // GPU texture. Run numbers are never reused, so a texture made later at the same address matches none.
    std::uint64_t batchRun() const { return m_batchRun; }
    void setBatchRun(std::uint64_t value) const { m_batchRun = value; }

protected:
    Texture() = default;

private:
    mutable std::uint64_t m_batchRun = 0;
};

} // namespace kv::scene
