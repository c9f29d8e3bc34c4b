#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace kv::platform {

// The block-compressed pixel formats of compressed textures, 4 × 4 pixels a block. Images are straight-alpha RGBA
// bytes, rows top to bottom; sizes need not be multiples of 4 (edge blocks repeat their last row and column).
enum class BlockFormat : std::uint8_t {
    Dxt1, // 8 bytes a block, opaque colour (S3TC)
    Dxt5, // 16 bytes: interpolated alpha, then a DXT1 colour block
    Etc2Rgb, // 8 bytes: ETC1-compatible individual/differential colour (what GL_COMPRESSED_RGB8_ETC2 reads)
    Etc2RgbaEac, // 16 bytes: EAC alpha, then an ETC2 colour block (GL_COMPRESSED_RGBA8_ETC2_EAC)
};

std::size_t blockBytes(BlockFormat format);
// The size of a compressed image of that pixel size.
std::size_t compressedSize(BlockFormat format, std::int32_t width, std::int32_t height);

std::vector<std::uint8_t> compressImage(BlockFormat format, std::span<const std::uint8_t> rgba, std::int32_t width,
                                        std::int32_t height);
// Decodes DXT data to straight-alpha RGBA (for a GPU without S3TC). False when `data` is too short.
bool decompressDxt(BlockFormat format, std::span<const std::uint8_t> data, std::int32_t width, std::int32_t height,
                   std::vector<std::uint8_t>& rgba);
// Decodes ETC2 data (any of its modes) to straight-alpha RGBA, pixel for pixel what a GPU reading the blocks
// samples: for a driver that would keep both the blocks and its own decoded copy. False when `data` is too short.
bool decompressEtc2(BlockFormat format, std::span<const std::uint8_t> data, std::int32_t width, std::int32_t height,
                    std::vector<std::uint8_t>& rgba);

} // namespace kv::platform
