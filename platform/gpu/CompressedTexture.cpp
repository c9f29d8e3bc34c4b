/*
 * Reads and writes a texture container: a fixed header, then a payload of mip levels, each with a
 * big-endian length before its data. parse() checks the header fields before it walks the levels,
 * and hands out views into the caller's bytes rather than copies. writeCompressedTexture() builds
 * the same layout from RGBA pixels, scaling and compressing each level. Both use blockFormat() to
 * choose the block layout, so reader and writer agree on it.
 */
#include "platform/gpu/CompressedTexture.h"

#include <stdexcept>

#include "platform/image/BitmapData.h"

namespace kv::platform {
namespace {

std::uint32_t readU32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

void writeU32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value)
{
    out[at] = static_cast<std::uint8_t>(value >> 24);
    out[at + 1] = static_cast<std::uint8_t>(value >> 16);
    out[at + 2] = static_cast<std::uint8_t>(value >> 8);
    out[at + 3] = static_cast<std::uint8_t>(value);
}

// The exponent of a power of two, or -1: 8 gives 3, while 6 stops at e = 3 and fails because 8 is
// not 6. Zero and negative values fail at e = 0. The bound of 30 keeps the shift within 32 signed
// bits.
int log2Exact(std::int32_t value)
{
    int e = 0;
    while ((std::int32_t(1) << e) < value && e < 30)
        ++e;
    return (std::int32_t(1) << e) == value ? e : -1;
}

} // namespace

bool CompressedTextureFile::blockFormat(BlockFormat& out) const
{
    // Raw levels have no blocks; out is left untouched, and callers take false to mean plain
    // pixels.
    if (codec == PayloadCodec::Raw)
        return false;
    const bool alpha = format == TextureFormat::CompressedAlpha;
    if (codec == PayloadCodec::Dxt)
        out = alpha ? BlockFormat::Dxt5 : BlockFormat::Dxt1;
    else
        out = alpha ? BlockFormat::Etc2RgbaEac : BlockFormat::Etc2Rgb;
    return true;
}

bool CompressedTextureFile::parse(std::span<const std::uint8_t> bytes, std::size_t offset, CompressedTextureFile& out,
                                  std::string& error)
{
    // The offset is checked first, so that the subtraction cannot wrap around. On failure out may
    // already be partly filled, so it is meaningful only after true.
    if (offset > bytes.size() || bytes.size() - offset < kCompressedHeaderSize) {
        error = "compressed texture: truncated header";
        return false;
    }
    const std::uint8_t* h = bytes.data() + offset;
    if (h[0] != 'A' || h[1] != 'T' || h[2] != 'F') {
        error = "compressed texture: not ATF data";
        return false;
    }
    if (h[6] != 255) {
        error = "compressed texture: older header variant has no payload we read";
        return false;
    }
    // The byte is cast straight to PayloadCodec below, so that enum's values are part of the file
    // format.
    if (h[7] > 2) {
        error = "compressed texture: unknown payload codec " + std::to_string(h[7]);
        return false;
    }
    out.codec = static_cast<PayloadCodec>(h[7]);
    // Two codes map to each format; the writer emits the odd one of each pair.
    switch (h[12]) {
    case 0:
    case 1:
        out.format = TextureFormat::BGRA;
        break;
    case 2:
    case 3:
        out.format = TextureFormat::Compressed;
        break;
    case 4:
    case 5:
        out.format = TextureFormat::CompressedAlpha;
        break;
    default:
        error = "compressed texture: unknown format code " + std::to_string(h[12]);
        return false;
    }
    // blockFormat() looks at the codec first, so BGRA with a block codec would otherwise be sized
    // and decoded as blocks without alpha.
    if ((out.format == TextureFormat::BGRA) != (out.codec == PayloadCodec::Raw)) {
        error = "compressed texture: format and payload codec do not match";
        return false;
    }
    // The sides are stored as exponents, so 14 means 16384; the limit also keeps the shifts below
    // in range.
    if (h[13] > 14 || h[14] > 14) {
        error = "compressed texture: size out of range";
        return false;
    }
    out.width = std::int32_t(1) << h[13];
    out.height = std::int32_t(1) << h[14];
    // The longest chain halves the larger side down to 1: for 8x2 the exponents are 3 and 1, which
    // allows four levels, 8x2, 4x1, 2x1 and 1x1.
    const int maxLevels = std::max(h[13], h[14]) + 1;
    const int count = h[15];
    if (count < 1 || count > maxLevels) {
        error = "compressed texture: level count " + std::to_string(count) + " out of range";
        return false;
    }
    // Compared with what is left after the header, with no sum that could overflow. Bytes after
    // the payload are accepted, as the texture may sit inside a larger buffer.
    const std::uint64_t payload = readU32(h + 8);
    if (payload > bytes.size() - offset - kCompressedHeaderSize) {
        error = "compressed texture: truncated payload";
        return false;
    }
    const std::uint8_t* cursor = h + kCompressedHeaderSize;
    const std::uint8_t* end = cursor + payload;
    BlockFormat blocks{};
    const bool compressed = out.blockFormat(blocks);
    out.levels.clear();
    for (int k = 0; k < count; ++k) {
        CompressedLevel level;
        // The shorter side reaches 1 first and stays there while the other goes on halving.
        level.width = std::max(out.width >> k, 1);
        level.height = std::max(out.height >> k, 1);
        if (end - cursor < 4) {
            error = "compressed texture: truncated level " + std::to_string(k);
            return false;
        }
        const std::uint32_t length = readU32(cursor);
        cursor += 4;
        const std::size_t expected = compressed ? compressedSize(blocks, level.width, level.height)
                                                : static_cast<std::size_t>(level.width) * level.height * 4;
        // The length must match the size exactly, so code that reads a level can rely on its width
        // and height. A raw 4x2 level, for example, must have 32 bytes.
        if (length != expected || std::size_t(end - cursor) < length) {
            error = "compressed texture: level " + std::to_string(k) + " has " + std::to_string(length) +
                    " bytes, expected " + std::to_string(expected);
            return false;
        }
        // A view, not a copy: the levels are valid only while the caller's bytes are.
        level.data = std::span<const std::uint8_t>(cursor, length);
        cursor += length;
        out.levels.push_back(level);
    }
    return true;
}

std::vector<std::uint8_t> writeCompressedTexture(std::span<const std::uint8_t> rgba, std::int32_t width,
                                                 std::int32_t height, TextureFormat format, PayloadCodec codec,
                                                 bool mipMaps)
{
    const int ew = log2Exact(width), eh = log2Exact(height);
    // A side that is no power of two gives -1. The sides are checked before the size product, so a
    // negative one never reaches the multiplication.
    if (ew < 0 || eh < 0 || ew > 14 || eh > 14 || rgba.size() < static_cast<std::size_t>(width) * height * 4)
        throw std::invalid_argument("compressed textures need power-of-two sides up to 16384");
    if (format == TextureFormat::BGRAPacked4444)
        throw std::invalid_argument("compressed textures hold bgra, compressed or compressedAlpha");
    // BGRA overrides whatever codec was passed, which keeps the pairing that parse() demands.
    if (format == TextureFormat::BGRA)
        codec = PayloadCodec::Raw;
    else if (codec == PayloadCodec::Raw)
        throw std::invalid_argument("compressed formats need the DXT or ETC2 codec");

    // Zero-filled, so the payload length at byte 8 stays 0 until the levels have been written and
    // their total is known.
    std::vector<std::uint8_t> out(kCompressedHeaderSize, 0);
    out[0] = 'A', out[1] = 'T', out[2] = 'F';
    out[6] = 255;
    out[7] = static_cast<std::uint8_t>(codec);
    out[12] = format == TextureFormat::BGRA ? 1 : format == TextureFormat::Compressed ? 3 : 5;
    out[13] = static_cast<std::uint8_t>(ew);
    out[14] = static_cast<std::uint8_t>(eh);
    const int levels = mipMaps ? std::max(ew, eh) + 1 : 1;
    out[15] = static_cast<std::uint8_t>(levels);

    // Exists only to ask blockFormat() for the layout, the same choice parse() makes when it reads
    // the file back.
    CompressedTextureFile probe;
    probe.format = format;
    probe.codec = codec;
    BlockFormat blocks{};
    const bool compressed = probe.blockFormat(blocks);

    BitmapData source(width, height, true, 0);
    for (std::int32_t y = 0; y < height; ++y)
        for (std::int32_t x = 0; x < width; ++x) {
            const std::uint8_t* p = rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
            // Packs the RGBA bytes with alpha on top: 10 20 30 FF in hex becomes FF102030.
            source.setPixel32(x, y,
                              std::uint32_t(p[3]) << 24 | std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2]);
        }
    std::vector<std::uint8_t> level;
    for (int k = 0; k < levels; ++k) {
        const std::int32_t lw = std::max(width >> k, 1), lh = std::max(height >> k, 1);
        if (k == 0) {
            source.copyRgba(lw, lh, level);
        } else {
            // Each smaller level is scaled from the full-size source, not from the level before,
            // so resampling losses do not add up. For 8x2, level 2 is 2x1, with scales 0.25 and
            // 0.5.
            BitmapData scaled(lw, lh, true, 0);
            BitmapTransform scale;
            scale.a = double(lw) / width;
            scale.d = double(lh) / height;
            scaled.draw(source, scale, true);
            scaled.copyRgba(lw, lh, level);
        }
        const std::vector<std::uint8_t> data = compressed ? compressImage(blocks, level, lw, lh) : level;
        // The position is kept as an index because resize() may move the buffer. The stored length
        // counts the data without its own four bytes.
        const std::size_t at = out.size();
        out.resize(at + 4 + data.size());
        writeU32(out, at, static_cast<std::uint32_t>(data.size()));
        std::copy(data.begin(), data.end(), out.begin() + static_cast<std::ptrdiff_t>(at + 4));
    }
    // The payload length includes the four length bytes of each level, as parse() counts them when
    // it walks the payload.
    writeU32(out, 8, static_cast<std::uint32_t>(out.size() - kCompressedHeaderSize));
    return out;
}

} // namespace kv::platform
