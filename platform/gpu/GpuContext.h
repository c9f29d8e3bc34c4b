#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/gpu/GpuTypes.h"

namespace kv::platform {

class BitmapData;
class EventLoop;

// RGBA pixels, 8 bits a channel, top row first.
struct PixelBuffer {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint8_t> rgba;

    // The pixel as 0xRRGGBBAA; (0, 0) is the top-left corner.
    std::uint32_t pixel(std::int32_t x, std::int32_t y) const;
};

// The GPU context the scene graph draws with: what it asks of the machine and nothing more.
//
// Programs are GLSL ES 3.00 sources. Vertex attributes are bound by location (layout(location = n)); program
// constants are the uniform arrays `vc` (vertex stage) and `fc` (fragment stage) of vec4 registers; the texture
// on sampler 0 is the uniform sampler2D `fs0`.
//
// Lost context: after loss every handle of the old context is stale, driverInfo() reads "Disposed" and every
// call is ignored until the context is restored; the owner of the context (the scene graph's host) then tells
// its users, which make their buffers, programs and textures again.
class GpuContext {
public:
    virtual ~GpuContext() = default;

    virtual std::string driverInfo() const = 0;
    virtual bool isLost() const = 0;
    // Loses the context as a suspended application does (every object is gone), and gets a new one. The
    // owner signals the new context to the users; see the class comment.
    virtual void loseContext() = 0;
    virtual void restoreContext() = 0;
    // On: calls are checked for driver errors, which are logged. Costs a round trip per call; for debugging.
    virtual void setEnableErrorChecking(bool) { }
    virtual bool enableErrorChecking() const { return false; }
    // The feature profile the context runs, where the platform tells; none where it does not.
    virtual std::optional<std::string> profile() const { return std::nullopt; }

    // The back buffer: what drawing goes to when no texture is the render target.
    virtual void configureBackBuffer(std::int32_t width, std::int32_t height, std::int32_t antiAlias) = 0;
    virtual std::int32_t backBufferWidth() const = 0;
    virtual std::int32_t backBufferHeight() const = 0;

    virtual VertexBufferHandle createVertexBuffer(std::int32_t numVertices, std::int32_t floatsPerVertex) = 0;
    virtual void uploadVertexBuffer(VertexBufferHandle buffer, std::span<const float> data, std::int32_t startVertex,
                                    std::int32_t numVertices) = 0;
    virtual void disposeVertexBuffer(VertexBufferHandle buffer) = 0;
    // Gives the buffer fresh storage of the same size before it is filled again, so the upload never waits for
    // draws still reading the old contents. Its contents are undefined until uploaded.
    virtual void orphanVertexBuffer(VertexBufferHandle /*buffer*/) { }

    virtual IndexBufferHandle createIndexBuffer(std::int32_t numIndices) = 0;
    virtual void uploadIndexBuffer(IndexBufferHandle buffer, std::span<const std::uint16_t> data,
                                   std::int32_t startOffset, std::int32_t count) = 0;
    virtual void disposeIndexBuffer(IndexBufferHandle buffer) = 0;

    // Throws std::runtime_error with the compiler's log when a source does not compile or link.
    virtual ProgramHandle createProgram(const std::string& vertexSource, const std::string& fragmentSource) = 0;
    virtual void disposeProgram(ProgramHandle program) = 0;
    virtual void setProgram(ProgramHandle program) = 0;
    // `count` registers of four floats each, from `firstRegister` on.
    virtual void setVertexConstants(std::int32_t firstRegister, const float* data, std::int32_t count) = 0;
    virtual void setFragmentConstants(std::int32_t firstRegister, const float* data, std::int32_t count) = 0;

    // Attribute `index` reads `format` floats at `offset` floats into each vertex of the buffer; none clears it.
    virtual void setVertexAttribute(std::int32_t index, VertexBufferHandle buffer, std::int32_t offset,
                                    VertexFormat format) = 0;
    virtual void clearVertexAttribute(std::int32_t index) = 0;

    // A power-of-two texture of `mipLevels` levels (1 = no mip maps).
    virtual TextureHandle createTexture(std::int32_t width, std::int32_t height, TextureFormat format,
                                        bool optimizeForRenderToTexture, std::int32_t mipLevels = 1) = 0;
    // A texture of any size, one level, never repeating; only where supportsRectangleTextures().
    virtual TextureHandle createRectangleTexture(std::int32_t width, std::int32_t height, TextureFormat format,
                                                 bool optimizeForRenderToTexture)
    {
        return createTexture(width, height, format, optimizeForRenderToTexture, 1);
    }
    virtual bool supportsRectangleTextures() const { return true; }
    virtual bool isRectangleTexture(TextureHandle) const { return false; }
    // The handle names a live texture of this context.
    virtual bool hasTexture(TextureHandle) const { return true; }
    // RGBA bytes, top row first, for the level's top-left `width` × `height` pixels (the level's size for all of
    // it); the rest of the level keeps what it has.
    virtual void uploadTexture(TextureHandle texture, std::int32_t mipLevel, std::int32_t width, std::int32_t height,
                               std::span<const std::uint8_t> rgba) = 0;
    // The same from a straight-alpha bitmap, premultiplied when asked; transparent black past the bitmap. A
    // context that packs textures converts the bitmap straight into their layout, in one pass.
    virtual void uploadBitmap(TextureHandle texture, std::int32_t mipLevel, std::int32_t width, std::int32_t height,
                              const BitmapData& bitmap, bool premultiply);
    // Fills the texture from the compressed-texture file that starts at `offset` (every level it holds). False,
    // with the reason logged, for a file that is malformed or does not fit the texture.
    virtual bool uploadCompressedTexture(TextureHandle, std::span<const std::uint8_t> /*bytes*/, std::size_t /*offset*/)
    {
        return false;
    }
    // Told ahead of an upload of these bytes on a later turn: a context may prepare it meanwhile, off this
    // thread. The bytes must not change until then.
    virtual void prepareCompressedTexture(const std::shared_ptr<const std::vector<std::uint8_t>>& /*bytes*/,
                                          std::size_t /*offset*/)
    {
    }
    // The same on a later turn of `loop`; `ready` then runs with the outcome. Nothing runs once this context is
    // gone; the bytes are kept alive until then.
    void uploadCompressedTextureAsync(TextureHandle texture, std::shared_ptr<const std::vector<std::uint8_t>> bytes,
                                      std::size_t offset, EventLoop& loop, std::function<void(bool)> ready);
    virtual void disposeTexture(TextureHandle texture) = 0;
    // Names what made the texture, for accounts of where memory goes: a string that outlives the texture (a
    // literal). Kept by contexts that give such accounts.
    virtual void setTextureTag(TextureHandle /*texture*/, const char* /*tag*/) { }
    // Sampler 0; a none handle unbinds it.
    virtual void setTexture(TextureHandle texture, const SamplerState& sampler) = 0;

    virtual void setBlendFactors(BlendFactor source, BlendFactor destination) = 0;
    // No value: no clipping.
    virtual void setScissorRectangle(std::optional<ScissorRect> rect) = 0;
    // A none handle draws into the back buffer.
    virtual void setRenderToTexture(TextureHandle texture, std::int32_t antiAlias = 0) = 0;
    void setRenderToBackBuffer() { setRenderToTexture(TextureHandle{}); }

    // Clears the whole render target, whatever the scissor.
    virtual void clear(double red, double green, double blue, double alpha, double depth = 1.0,
                       std::uint32_t stencil = 0) = 0;
    virtual void drawTriangles(IndexBufferHandle indices, std::int32_t firstIndex, std::int32_t numTriangles) = 0;
    virtual void present() = 0;
    // The back buffer as it is now (before present), top row first.
    virtual PixelBuffer readBackBuffer() = 0;

private:
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace kv::platform
