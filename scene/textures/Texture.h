#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/gpu/GpuTypes.h"
#include "scene/geom/Rectangle.h"

namespace kv::scene {

class ConcreteTexture;
class VertexData;

// Everything an image can draw. Sizes are in points; `scale` is pixels per point. A concrete texture owns a
// GPU texture; a sub-texture shows a region of another texture. Textures are shared: hold them by shared_ptr.
class Texture {
public:
    virtual ~Texture() = default;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    virtual void dispose() {}
    // Fits the texture coordinates (and, with a frame, the positions) of `count` vertices to this texture.
    virtual void adjustVertexData(VertexData& /*vertexData*/, std::int32_t /*vertexID*/, std::int32_t /*count*/) {}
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

    // A region of `texture` (the whole of it when `region` is null), not owning it.
    static std::shared_ptr<Texture> fromTexture(std::shared_ptr<Texture> texture, const Rectangle* region = nullptr,
                                                const Rectangle* frame = nullptr, bool rotated = false);

protected:
    Texture() = default;
};

} // namespace kv::scene
