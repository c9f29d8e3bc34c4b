#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/gpu/GpuTypes.h"
#include "platform/image/BlockCompression.h"

namespace kv::platform {

// Our compressed-texture file ("ATF" container). The header's first 16 bytes are what the scene graph reads to
// size the texture; the payload after it is our own layout. All multi-byte numbers are big-endian.
//
//   offset size  value
//   0      3     "ATF"
//   3      2     0 (not read)
//   5      1     0, so the level count at 15 stands
//   6      1     255 (newer header variant: the format code sits at 12)
//   7      1     payload codec: 0 raw RGBA bytes, 1 DXT, 2 ETC2 (see PayloadCodec)
//   8      4     payload length in bytes (everything after offset 16)
//   12     1     format code: 1 "bgra", 3 "compressed", 5 "compressedAlpha" (0, 2 and 4 are read alike)
//   13     1     log2 of the width
//   14     1     log2 of the height
//   15     1     number of levels n (1 .. log2(max side) + 1)
//   16     ...   n levels, largest first, each a 4-byte length and that many bytes of data
//
// Level k is max(width >> k, 1) × max(height >> k, 1) pixels. Its data is, by codec and format:
//   raw:  straight-alpha RGBA, 4 bytes a pixel, rows top to bottom (format "bgra" only)
//   DXT:  DXT1 blocks for "compressed", DXT5 for "compressedAlpha"
//   ETC2: ETC2 RGB8 blocks for "compressed", ETC2 RGBA8 EAC for "compressedAlpha"
// Colours have straight alpha. Older-header files (byte 6 not 255) carry no payload of ours and are refused by
// the upload.
enum class PayloadCodec : std::uint8_t { Raw = 0, Dxt = 1, Etc2 = 2 };

constexpr std::size_t kCompressedHeaderSize = 16;

struct CompressedLevel {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::span<const std::uint8_t> data;
};

// A parsed file whose level spans point into the buffer given to parse().
struct CompressedTextureFile {
    TextureFormat format = TextureFormat::BGRA;
    PayloadCodec codec = PayloadCodec::Raw;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<CompressedLevel> levels;

    // The block layout of the levels; false for raw data.
    bool blockFormat(BlockFormat& out) const;
    // Reads the file that starts at `offset`; false with the reason for anything malformed or truncated.
    static bool parse(std::span<const std::uint8_t> bytes, std::size_t offset, CompressedTextureFile& out,
                      std::string& error);
};

// Makes a file from a straight-alpha RGBA image whose sides are powers of two. `format` is BGRA (raw levels),
// Compressed or CompressedAlpha (with `codec` DXT or ETC2). With `mipMaps` every smaller level is the image
// scaled down with smoothing. Throws std::invalid_argument for a size that is not a power of two.
std::vector<std::uint8_t> writeCompressedTexture(std::span<const std::uint8_t> rgba, std::int32_t width,
                                                 std::int32_t height, TextureFormat format, PayloadCodec codec,
                                                 bool mipMaps);

} // namespace kv::platform
