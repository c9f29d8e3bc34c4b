#pragma once

#include <cstdint>
#include <string>

namespace kv::platform {

// Typed handles of GPU objects. The context owns the objects; a handle is a plain number that stays valid until
// it is disposed or the context is lost (then every handle of the old context is stale and its users make new
// objects on the new context). 0 is "none".
template <class Tag>
struct GpuHandle {
    std::uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const GpuHandle&) const = default;
};
using VertexBufferHandle = GpuHandle<struct VertexBufferTag>;
using IndexBufferHandle = GpuHandle<struct IndexBufferTag>;
using ProgramHandle = GpuHandle<struct ProgramTag>;
using TextureHandle = GpuHandle<struct TextureTag>;

enum class BlendFactor : std::uint8_t {
    ONE,
    ZERO,
    SOURCE_ALPHA,
    SOURCE_COLOR,
    ONE_MINUS_SOURCE_ALPHA,
    ONE_MINUS_SOURCE_COLOR,
    DESTINATION_ALPHA,
    DESTINATION_COLOR,
    ONE_MINUS_DESTINATION_ALPHA,
    ONE_MINUS_DESTINATION_COLOR,
};

enum class VertexFormat : std::uint8_t { Float2 = 2, Float4 = 4 };

enum class TextureFilter : std::uint8_t { Nearest, Linear };
enum class MipFilter : std::uint8_t { None, Nearest, Linear };
enum class TextureWrap : std::uint8_t { Clamp, Repeat };

// How sampler 0 reads its texture.
struct SamplerState {
    TextureFilter filter = TextureFilter::Linear;
    MipFilter mipFilter = MipFilter::None;
    TextureWrap wrap = TextureWrap::Clamp;
    bool operator==(const SamplerState&) const = default;
};

// "bgra" is plain 32-bit colour and "bgraPacked4444" 16-bit colour (both uploaded as RGBA bytes); the compressed
// formats are filled by uploadCompressedTexture from a compressed-texture file (platform/gpu/CompressedTexture.h).
enum class TextureFormat : std::uint8_t { BGRA, Compressed, CompressedAlpha, BGRAPacked4444 };

// A pixel rectangle of the current render target, origin at the top left.
struct ScissorRect {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool operator==(const ScissorRect&) const = default;
};

} // namespace kv::platform
