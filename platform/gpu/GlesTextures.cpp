/*
 * Creates GL textures, fills them from RGBA bytes, bitmaps or compressed files, and binds them for
 * sampling or as the render target. Calls that touch GL first make the context current and look
 * the handle up in the State's texture table. Uncompressed uploads to existing storage go through
 * uploadRegion, which follows the rectangle of non-blank texels of a texture and cuts the write
 * down to what can have changed. The packed and staging buffers are shared by those uploads.
 * textureBytes is a running total that creation, compressed uploads and disposal must keep in
 * step.
 */
#include "platform/gpu/GlesContextInternal.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/Log.h"
#include "platform/gpu/CompressedTexture.h"
#include "platform/image/BitmapData.h"

namespace kv::platform {

namespace {

using gles::TexelRect;

// Copied with memcpy because the bytes need not be aligned for a 32-bit read. The word is in the
// machine's byte order, which makes no difference to the comparison with 0.
std::uint32_t rgbaAt(const std::uint8_t* p)
{
    std::uint32_t word;
    std::memcpy(&word, p, 4);
    return word;
}

// The smallest rectangle outside which the pixels are all transparent black (0).
TexelRect inkOf(std::span<const std::uint8_t> rgba, std::int32_t width, std::int32_t height, std::int32_t stride)
{
    // Rectangles are half open. In a row 8 wide with ink at columns 2 and 5, first ends at 2 and
    // last at 6. A pixel with colour but zero alpha is ink too, since the whole word is compared.
    TexelRect ink;
    bool any = false;
    for (std::int32_t y = 0; y < height; ++y) {
        const std::uint8_t* row = rgba.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride) * 4;
        std::int32_t first = 0;
        while (first < width && rgbaAt(row + static_cast<std::size_t>(first) * 4) == 0)
            ++first;
        if (first == width)
            continue;
        std::int32_t last = width;
        // Needs no lower bound: the row is known to hold a non-zero pixel at first, so the scan
        // stops there at the latest.
        while (rgbaAt(row + static_cast<std::size_t>(last - 1) * 4) == 0)
            --last;
        if (!any)
            ink = {first, y, last, y + 1}, any = true;
        else
            ink = {std::min(ink.x0, first), ink.y0, std::max(ink.x1, last), y + 1};
    }
    return ink;
}

// The empty cases come first because min and max would take an empty rectangle's corners as real:
// {0,0,0,0} with {10,5,20,8} would grow to {0,0,20,8}.
TexelRect unite(const TexelRect& a, const TexelRect& b)
{
    if (a.empty())
        return b;
    if (b.empty())
        return a;
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// Rectangles that do not meet give inverted corners, which are replaced by the default rectangle
// so that callers do not carry them on.
TexelRect intersect(const TexelRect& a, const TexelRect& b)
{
    const TexelRect r{std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
    return r.empty() ? TexelRect{} : r;
}

bool contains(const TexelRect& outer, const TexelRect& inner)
{
    return inner.empty() ||
           (outer.x0 <= inner.x0 && outer.y0 <= inner.y0 && outer.x1 >= inner.x1 && outer.y1 >= inner.y1);
}

} // namespace

// Returns the rectangle an upload of width by height at the origin has to write, and updates the
// texture's ink to match. The caller must then write all of it, or the recorded ink no longer
// describes the texels. fresh is the ink of the new pixels, already inside the region, or null
// when it is not to be followed.
gles::TexelRect GlesContext::State::uploadRegion(Texture& texture, std::int32_t level, std::int32_t width,
                                                 std::int32_t height, const TexelRect* fresh)
{
    const TexelRect region{0, 0, width, height};
    // Ink describes level 0 of a one-level texture. An upload it cannot follow drops it, and later
    // uploads write their full region until one covers the whole texture again.
    if (!fresh || level != 0 || texture.mipLevels != 1) {
        texture.inkKnown = false;
        return region;
    }
    // Old ink has to be overwritten even where the new pixels are blank. With old ink {10,2,60,18}
    // and fresh {10,2,40,18}, the write is {10,2,60,18}: columns 40 to 59 are cleared, and the ink
    // shrinks to fresh. If old ink reaches outside the region it survives there, so the union is
    // kept instead.
    if (texture.inkKnown) {
        // Where neither the old texels nor the new pixels have ink, both are transparent black already.
        const TexelRect write = unite(*fresh, intersect(texture.ink, region));
        texture.ink = contains(region, texture.ink) ? *fresh : unite(*fresh, texture.ink);
        return write;
    }
    // With unknown ink, an upload over the whole texture leaves nothing of the old texels, so
    // fresh describes it completely from here on. A smaller upload leaves the ink unknown.
    if (contains(region, {0, 0, texture.width, texture.height})) {
        texture.ink = *fresh;
        texture.inkKnown = true;
    }
    return region;
}

// stride is the distance between source rows in pixels and may exceed width when the caller
// clipped the upload. The scan for ink is skipped when uploadRegion could not use its result.
void GlesContext::State::uploadRgba(Texture& texture, std::int32_t level, std::int32_t width, std::int32_t height,
                                    std::int32_t stride, std::span<const std::uint8_t> rgba, bool trackInk)
{
    TexelRect fresh;
    const bool inkWanted = trackInk && level == 0 && texture.mipLevels == 1;
    if (inkWanted)
        fresh = inkOf(rgba, width, height, stride);
    const TexelRect write = uploadRegion(texture, level, width, height, inkWanted ? &fresh : nullptr);
    // Blank pixels over a texture known to be blank: nothing to send.
    if (write.empty())
        return;
    const std::int32_t w = write.x1 - write.x0, h = write.y1 - write.y0;
    // Start of the first written pixel. For a write at x 10, y 2 and a stride of 100 this is (2 *
    // 100 + 10) * 4 = 840 bytes in.
    const std::uint8_t* from =
        rgba.data() + (static_cast<std::size_t>(write.y0) * static_cast<std::size_t>(stride) + write.x0) * 4;
    if (texture.format != TextureFormat::BGRAPacked4444) {
        // GL steps by the row length, not by w, when the write is narrower than the source rows.
        // Zero means rows follow each other directly.
        setUnpackRowLength(stride != w ? stride : 0);
        glTexSubImage2D(GL_TEXTURE_2D, level, write.x0, write.y0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, from);
        return;
    }
    // Packed 16-bit textures are stored in the layout the packed upload type names, and their pixels packed
    // here: a driver that has to convert 8-bit rows into its own packed layout does it a pixel at a time.
    packed.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (std::int32_t y = 0; y < h; ++y) {
        const std::uint8_t* row = from + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride) * 4;
        std::uint16_t* to = packed.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
        for (std::int32_t x = 0; x < w; ++x)
            to[x] = packRgba4444(rgbaAt(row + static_cast<std::size_t>(x) * 4));
    }
    // The packed rows are w texels long whatever the source stride was, so a row length left by an
    // earlier upload must be cleared.
    setUnpackRowLength(0);
    glTexSubImage2D(GL_TEXTURE_2D, level, write.x0, write.y0, w, h, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, packed.data());
    releaseStaging();
}

namespace {

// The bitmap's pixels in `write` (transparent black past the bitmap or its ink), each converted to RGBA and by
// `pack` to a texel, in one pass. A label's ink of one colour has one pixel per coverage: each distinct pixel
// is converted once, remembered by a hash of it (a clash converts again).
template <bool premultiply, class Texel, class Pack>
void convertBitmap(const BitmapData& bitmap, const TexelRect& write, Texel* out, Pack pack)
{
    // Each slot starts as transparent black's: blank pixels need no test of their own.
    std::array<std::uint32_t, 256> seen{};
    // Left uninitialised until the fill below. Together with the zeros in seen, each slot then
    // starts as a valid pair: pixel 0 and its texel.
    std::array<Texel, 256> texel;
    const Texel blank = pack(rgbaWord<premultiply>(0));
    texel.fill(blank);
    const auto convert = [&](std::uint32_t argb) {
        // The top 8 bits of the wrapped product pick one of the 256 slots; 0xFF000000 lands in
        // slot 79. The full pixel is compared afterwards, so two pixels sharing a slot cost a
        // second conversion but do not give a wrong texel.
        const std::uint32_t slot = (argb * 0x9E3779B1u) >> 24;
        if (seen[slot] != argb) {
            seen[slot] = argb;
            texel[slot] = pack(rgbaWord<premultiply>(argb));
        }
        return texel[slot];
    };
    const BitmapData::Ink& ink = bitmap.ink();
    const std::int32_t w = write.x1 - write.x0;
    // Clamping keeps write.x0 <= from <= to <= write.x1, so the three spans of a row add up to w.
    // For a write over x 10 to 60 and ink over 15 to 40, that is 5 blank texels, 25 converted and
    // 20 blank. Ink wholly to one side gives from == to.
    const std::int32_t from = std::clamp(ink.x0, write.x0, write.x1), to = std::clamp(ink.x1, from, write.x1);
    for (std::int32_t y = write.y0; y < write.y1; ++y, out += w) {
        // Tested before the row pointer is formed: rows past the bitmap lie outside its ink and
        // must not be read.
        if (y < ink.y0 || y >= ink.y1 || from == to) {
            std::fill(out, out + w, Texel{0});
            continue;
        }
        const std::uint32_t* row =
            bitmap.pixels().data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(bitmap.width());
        std::fill(out, out + (from - write.x0), Texel{0});
        // Most of a label's pixels are blank or repeat, around and within its glyphs: two blank ones at once.
        std::int32_t x = from;
        for (; x + 2 <= to; x += 2) {
            std::uint64_t two;
            // Comparing both pixels with 0 works in either byte order, and memcpy allows a pair to
            // start at an odd column. Of 25 pixels, 12 pairs go through this loop and the last one
            // is handled after it.
            std::memcpy(&two, row + x, sizeof two);
            if (two == 0) {
                out[x - write.x0] = out[x + 1 - write.x0] = blank;
                continue;
            }
            out[x - write.x0] = convert(row[x]);
            out[x + 1 - write.x0] = convert(row[x + 1]);
        }
        if (x < to)
            out[x - write.x0] = convert(row[x]);
        std::fill(out + (to - write.x0), out + w, Texel{0});
    }
}

// Turns the run-time flag into a template argument, so the choice is made once per upload and not
// for each pixel.
template <class Texel, class Pack>
void convertBitmap(const BitmapData& bitmap, bool premultiply, const TexelRect& write, Texel* out, Pack pack)
{
    if (premultiply)
        convertBitmap<true>(bitmap, write, out, pack);
    else
        convertBitmap<false>(bitmap, write, out, pack);
}

} // namespace

// Gets the write rectangle from the bitmap's ink, then either hands GL the texels the bitmap
// already holds or converts that rectangle into a shared buffer.
void GlesContext::State::uploadBitmap(Texture& texture, std::int32_t level, std::int32_t width, std::int32_t height,
                                      const BitmapData& bitmap, bool premultiply, bool trackInk)
{
    // The bitmap's ink bounds every pixel it has that is not transparent black: no scan for it.
    const BitmapData::Ink& ink = bitmap.ink();
    // Clipped to the upload because ink may reach past a smaller texture level, while uploadRegion
    // needs fresh to lie inside its region.
    const TexelRect fresh = intersect({ink.x0, ink.y0, ink.x1, ink.y1}, {0, 0, width, height});
    const TexelRect write = uploadRegion(texture, level, width, height, trackInk ? &fresh : nullptr);
    if (write.empty())
        return;
    const std::int32_t w = write.x1 - write.x0, h = write.y1 - write.y0;
    const bool packed4444 = texture.format == TextureFormat::BGRAPacked4444;
    const void* texels =
        packed4444 ? static_cast<const void*>(bitmap.texels4444()) : static_cast<const void*>(bitmap.texels8888());
    // The stored texels serve premultiplied uploads alone. The bounds admit columns up to the
    // texel stride and one row below the bitmap, so the stored texels must cover that extra row.
    // Anything beyond goes through convertBitmap, which fills it with blank.
    if (premultiply && texels && write.x1 <= bitmap.texelStride() && write.y1 <= bitmap.height() + 1) {
        // The drawer kept the pixels in this layout: copied as they are, rows a texel stride apart.
        const std::size_t at = static_cast<std::size_t>(write.y0) * static_cast<std::size_t>(bitmap.texelStride()) +
                               static_cast<std::size_t>(write.x0);
        // The offset counts texels, so the pointer needs its real type back before the addition: 2
        // bytes a step for packed texels, 4 otherwise.
        const void* from = packed4444 ? static_cast<const void*>(static_cast<const std::uint16_t*>(texels) + at)
                                      : static_cast<const void*>(static_cast<const std::uint32_t*>(texels) + at);
        setUnpackRowLength(bitmap.texelStride() != w ? bitmap.texelStride() : 0);
        glTexSubImage2D(GL_TEXTURE_2D, level, write.x0, write.y0, w, h, GL_RGBA,
                        packed4444 ? GL_UNSIGNED_SHORT_4_4_4_4 : GL_UNSIGNED_BYTE, from);
        return;
    }
    const auto pixels = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    setUnpackRowLength(0);
    if (!packed4444) {
        staging.resize(pixels);
        convertBitmap(bitmap, premultiply, write, staging.data(), [](std::uint32_t rgba) { return rgba; });
        glTexSubImage2D(GL_TEXTURE_2D, level, write.x0, write.y0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, staging.data());
    } else {
        packed.resize(pixels);
        convertBitmap(bitmap, premultiply, write, packed.data(), [](std::uint32_t rgba) { return packRgba4444(rgba); });
        glTexSubImage2D(GL_TEXTURE_2D, level, write.x0, write.y0, w, h, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4,
                        packed.data());
    }
    releaseStaging();
}

// Kept for the next label, unless a large picture grew them.
void GlesContext::State::releaseStaging()
{
    if (packed.capacity() > (std::size_t{1} << 19))
        std::vector<std::uint16_t>().swap(packed);
    if (staging.capacity() > (std::size_t{1} << 18))
        std::vector<std::uint32_t>().swap(staging);
}

// Returns an empty handle when the context cannot be made current, a side is not positive or the
// table takes no more entries. The unnamed flag has no effect.
TextureHandle GlesContext::createTexture(std::int32_t width, std::int32_t height, TextureFormat format, bool,
                                         std::int32_t mipLevels)
{
    if (!m_state->makeCurrent() || width <= 0 || height <= 0)
        return {};
    State::Texture texture;
    texture.width = width;
    texture.height = height;
    texture.mipLevels = std::max(mipLevels, 1);
    texture.format = format;
    glGenTextures(1, &texture.name);
    m_state->bindTexture(texture.name);
    // Halves each side per level but not below 1, as GL does. A 256x64 texture with 3 levels at 4
    // bytes counts 65536 + 16384 + 4096 = 86016.
    const auto levelBytes = [&](std::size_t pixelBytes) {
        for (std::int32_t k = 0; k < texture.mipLevels; ++k)
            texture.bytes += static_cast<std::size_t>(std::max(width >> k, 1)) *
                             static_cast<std::size_t>(std::max(height >> k, 1)) * pixelBytes;
    };
    if (format == TextureFormat::BGRA) {
        glTexStorage2D(GL_TEXTURE_2D, texture.mipLevels, GL_RGBA8, width, height);
        levelBytes(4);
    } else if (format == TextureFormat::BGRAPacked4444) {
        levelBytes(2);
        // Unsized, so the driver keeps the packed type's own layout and copies uploads as they come.
        for (std::int32_t k = 0; k < texture.mipLevels; ++k)
            glTexImage2D(GL_TEXTURE_2D, k, GL_RGBA, std::max(width >> k, 1), std::max(height >> k, 1), 0, GL_RGBA,
                         GL_UNSIGNED_SHORT_4_4_4_4, nullptr);
        // Storage made level by level would otherwise be expected to have the full chain down to
        // 1x1, and a shorter one would be incomplete under a mip-mapping filter.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, texture.mipLevels - 1);
    } else {
        // No storage yet: uploadCompressedTexture defines the levels from its file, then sets the
        // byte count and the number of levels.
        texture.immutable = false;
        texture.mipLevels = 1;
    }
    const std::uint32_t id = m_state->textures.insert(texture);
    if (!id) {
        // The texture is not in the table, so no later disposeTexture could free its name. The
        // total is raised after this point for the same reason.
        glDeleteTextures(1, &texture.name);
        m_state->forgetTexture(texture.name);
        return {};
    }
    m_state->textureBytes += texture.bytes;
    return TextureHandle{id};
}

TextureHandle GlesContext::createRectangleTexture(std::int32_t width, std::int32_t height, TextureFormat format,
                                                  bool optimizeForRenderToTexture)
{
    // OpenGL ES 3 takes any size; a rectangle texture is a one-level texture that is never asked to repeat.
    const TextureHandle handle = createTexture(width, height, format, optimizeForRenderToTexture, 1);
    // A valid handle was inserted just before, so the lookup finds it.
    if (handle)
        m_state->textures.find(handle.id)->rectangle = true;
    return handle;
}

bool GlesContext::isRectangleTexture(TextureHandle handle) const
{
    const State::Texture* texture = m_state->textures.find(handle.id);
    return texture && texture->rectangle;
}

bool GlesContext::hasTexture(TextureHandle handle) const { return m_state->textures.contains(handle.id); }

// Parses the file, then fills the levels by the cheapest way open: plain RGBA as it is, blocks the
// driver takes, blocks decoded ahead by the worker, or blocks decoded here. Returns false, with a
// logged reason for a bad file or a GL error, and without one for an unknown handle or no current
// context.
bool GlesContext::uploadCompressedTexture(TextureHandle handle, std::span<const std::uint8_t> bytes, std::size_t offset)
{
    if (!m_state->makeCurrent())
        return false;
    State::Texture* found = m_state->textures.find(handle.id);
    if (!found)
        return false;
    State::Texture& texture = *found;
    texture.inkKnown = false;
    CompressedTextureFile file;
    std::string error;
    if (!CompressedTextureFile::parse(bytes, offset, file, error)) {
        logError(error);
        return false;
    }
    if (file.width != texture.width || file.height != texture.height) {
        logError("compressed texture: file of " + std::to_string(file.width) + "x" + std::to_string(file.height) +
                 " does not fit a texture of " + std::to_string(texture.width) + "x" + std::to_string(texture.height));
        return false;
    }
    BlockFormat blocks{};
    const bool compressed = file.blockFormat(blocks);
    // Block data redefines each level through a TexImage call, which storage fixed at creation
    // does not allow.
    if (texture.immutable && compressed) {
        logError("compressed texture: block data cannot go into a plain colour texture");
        return false;
    }
    // Decoded ahead when it was posted for a later turn.
    std::shared_ptr<const BlockDecodeWorker::Decoded> ahead;
    if (compressed && m_state->decodes(blocks) && m_state->decodeWorker) {
        ahead = m_state->decodeWorker->take(bytes, offset);
        // The loop below indexes the decoded levels by the file's level number, so a shorter
        // result is dropped and the blocks are decoded here.
        if (ahead && ahead->levels.size() < file.levels.size())
            ahead.reset();
        if (ahead)
            ++m_state->uploadsDecodedAhead;
    }
    // Errors left by earlier calls are drained so that the check at the end reports this upload's
    // own.
    while (glGetError() != GL_NO_ERROR) { }
    m_state->bindTexture(texture.name);
    m_state->setUnpackRowLength(0);
    std::int32_t levels = static_cast<std::int32_t>(file.levels.size());
    // Levels the file has beyond those allocated are left out.
    if (texture.immutable)
        levels = std::min(levels, texture.mipLevels);
    std::vector<std::uint8_t> decoded;
    std::size_t bytesHeld = 0;
    for (std::int32_t k = 0; k < levels; ++k) {
        const CompressedLevel& level = file.levels[static_cast<std::size_t>(k)];
        const std::size_t pixels = static_cast<std::size_t>(level.width) * static_cast<std::size_t>(level.height);
        if (!compressed) {
            if (texture.immutable)
                m_state->uploadRgba(texture, k, level.width, level.height, level.width, level.data, false);
            else
                glTexImage2D(GL_TEXTURE_2D, k, GL_RGBA8, level.width, level.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                             level.data.data());
            bytesHeld += pixels * 4;
            continue;
        }
        // Zero stands for blocks the driver is not given, which are decoded to RGBA8 instead.
        // These cases must agree with State::decodes, which decides whether the worker is used.
        GLenum internal = 0;
        bool etc2 = false;
        switch (blocks) {
        case BlockFormat::Etc2Rgb:
            internal = m_state->decodeEtc2 ? 0 : GL_COMPRESSED_RGB8_ETC2;
            etc2 = true;
            break;
        case BlockFormat::Etc2RgbaEac:
            internal = m_state->decodeEtc2 ? 0 : GL_COMPRESSED_RGBA8_ETC2_EAC;
            etc2 = true;
            break;
        case BlockFormat::Dxt1:
            internal = m_state->s3tc ? 0x83F0u /* COMPRESSED_RGB_S3TC_DXT1 */ : 0;
            break;
        case BlockFormat::Dxt5:
            internal = m_state->s3tc ? 0x83F3u /* COMPRESSED_RGBA_S3TC_DXT5 */ : 0;
            break;
        }
        if (internal) {
            glCompressedTexImage2D(GL_TEXTURE_2D, k, internal, level.width, level.height, 0,
                                   static_cast<GLsizei>(level.data.size()), level.data.data());
            bytesHeld += level.data.size();
        } else if (ahead) {
            glTexImage2D(GL_TEXTURE_2D, k, GL_RGBA8, level.width, level.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         ahead->levels[static_cast<std::size_t>(k)].data());
            bytesHeld += pixels * 4;
        } else {
            const bool decodedOk = etc2 ? decompressEtc2(blocks, level.data, level.width, level.height, decoded)
                                        : decompressDxt(blocks, level.data, level.width, level.height, decoded);
            if (!decodedOk) {
                logError("compressed texture: level " + std::to_string(k) + " could not be decoded");
                return false;
            }
            glTexImage2D(GL_TEXTURE_2D, k, GL_RGBA8, level.width, level.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         decoded.data());
            bytesHeld += pixels * 4;
        }
    }
    // The old count is taken out before the new one goes in, so uploading again into the same
    // texture does not count it twice.
    if (!texture.immutable) {
        m_state->textureBytes -= texture.bytes;
        texture.bytes = bytesHeld;
        m_state->textureBytes += texture.bytes;
    }
    if (!texture.immutable) {
        // Limits sampling to the levels just defined: a file with 5 sets the maximum to 4.
        // setTexture reads mipLevels to decide whether a mip filter may be used.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
        texture.mipLevels = levels;
    }
    if (const GLenum glError = glGetError(); glError != GL_NO_ERROR) {
        char text[80];
        std::snprintf(text, sizeof text, "compressed texture: upload failed (GL error 0x%04X)", glError);
        logError(text);
        return false;
    }
    return true;
}

bool GlesContext::State::decodes(BlockFormat blocks) const
{
    if (blocks == BlockFormat::Etc2Rgb || blocks == BlockFormat::Etc2RgbaEac)
        return decodeEtc2;
    return !s3tc;
}

// Starts decoding on the worker when the driver would not take the blocks itself;
// uploadCompressedTexture later asks for the result by the same bytes and offset. It makes no GL
// call, and the worker is created on first need.
void GlesContext::prepareCompressedTexture(const std::shared_ptr<const std::vector<std::uint8_t>>& bytes,
                                           std::size_t offset)
{
    if (!bytes || m_state->lost)
        return;
    CompressedTextureFile file;
    std::string error;
    BlockFormat blocks{};
    // A malformed file is reported by its upload.
    if (!CompressedTextureFile::parse(*bytes, offset, file, error) || !file.blockFormat(blocks) ||
        !m_state->decodes(blocks))
        return;
    if (!m_state->decodeWorker)
        m_state->decodeWorker = std::make_unique<BlockDecodeWorker>();
    m_state->decodeWorker->start(bytes, offset);
}

// Raised when a worker's result is taken, before the GL calls, so an upload that fails afterwards
// is counted as well.
std::int64_t GlesContext::uploadsDecodedAhead() const { return m_state->uploadsDecodedAhead; }

void GlesContext::uploadTexture(TextureHandle handle, std::int32_t mipLevel, std::int32_t width, std::int32_t height,
                                std::span<const std::uint8_t> rgba)
{
    if (!m_state->makeCurrent())
        return;
    State::Texture* found = m_state->textures.find(handle.id);
    // The level must exist, and the span must hold the full width by height given, even if part of
    // it is clipped below.
    if (!found || mipLevel < 0 || mipLevel >= found->mipLevels || width <= 0 || height <= 0 ||
        rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        return;
    const std::int32_t levelWidth = std::max(found->width >> mipLevel, 1);
    const std::int32_t levelHeight = std::max(found->height >> mipLevel, 1);
    m_state->bindTexture(found->name);
    // A texture drawn into holds what the draws left, which its ink does not follow.
    m_state->uploadRgba(*found, mipLevel, std::min(width, levelWidth), std::min(height, levelHeight), width, rgba,
                        m_state->renderTexture != handle.id);
    m_state->check("uploadTexture");
}

// The bitmap may be smaller than width by height; what lies past it becomes transparent black.
void GlesContext::uploadBitmap(TextureHandle handle, std::int32_t mipLevel, std::int32_t width, std::int32_t height,
                               const BitmapData& bitmap, bool premultiply)
{
    if (!m_state->makeCurrent())
        return;
    State::Texture* found = m_state->textures.find(handle.id);
    if (!found || mipLevel < 0 || mipLevel >= found->mipLevels || width <= 0 || height <= 0)
        return;
    const std::int32_t levelWidth = std::max(found->width >> mipLevel, 1);
    const std::int32_t levelHeight = std::max(found->height >> mipLevel, 1);
    m_state->bindTexture(found->name);
    // A texture drawn into holds what the draws left, which its ink does not follow.
    m_state->uploadBitmap(*found, mipLevel, std::min(width, levelWidth), std::min(height, levelHeight), bitmap,
                          premultiply, m_state->renderTexture != handle.id);
    m_state->check("uploadBitmap");
}

// The bookkeeping is cleared even when the context cannot be made current, so the byte total and
// the table stay right. found points into the table, so the erase comes last.
void GlesContext::disposeTexture(TextureHandle handle)
{
    State::Texture* found = m_state->textures.find(handle.id);
    if (!found)
        return;
    if (m_state->makeCurrent()) {
        if (found->framebuffer) {
            m_state->forgetFramebuffer(found->framebuffer);
            glDeleteFramebuffers(1, &found->framebuffer);
        }
        glDeleteTextures(1, &found->name);
        m_state->forgetTexture(found->name);
    }
    // Reset before applyTarget, which would otherwise still be asked to draw into the texture just
    // deleted.
    if (m_state->renderTexture == handle.id) {
        m_state->renderTexture = 0;
        m_state->applyTarget();
    }
    m_state->textureBytes -= found->bytes;
    m_state->textures.erase(handle.id);
}

void GlesContext::setTextureTag(TextureHandle handle, const char* tag)
{
    if (State::Texture* found = m_state->textures.find(handle.id))
        found->tag = tag;
}

void GlesContext::setTexture(TextureHandle handle, const SamplerState& sampler)
{
    if (!m_state->makeCurrent())
        return;
    State::Texture* found = m_state->textures.find(handle.id);
    if (!found) {
        m_state->wantedTexture = 0;
        return;
    }
    // Uploads bind textures of their own, so the one chosen for drawing is also recorded apart
    // from the binding.
    m_state->wantedTexture = found->name;
    m_state->bindTexture(found->name);
    // A texture without mip levels is incomplete under a mip-mapping filter and would sample black.
    const int mip = found->mipLevels > 1 ? static_cast<int>(sampler.mipFilter) : 0;
    // Filter takes 2 values, mip filter 3 and wrap 2, giving 12 samplers. Linear with mip filter 1
    // and repeat is 1 + 2 + 6 = 9. A mip filter above 2 would run into the repeating half.
    const std::size_t index = (sampler.filter == TextureFilter::Linear ? 1u : 0u) + static_cast<std::size_t>(mip) * 2 +
                              (sampler.wrap == TextureWrap::Repeat ? 6u : 0u);
    m_state->bindSampler(m_state->samplers[index]);
}

// An unknown handle selects no texture as the target. The ink is forgotten here because draws
// change texels unseen by uploadRegion, and it stays unknown after the target changes until a
// tracked upload covers the whole texture.
void GlesContext::setRenderToTexture(TextureHandle texture, std::int32_t)
{
    if (!m_state->makeCurrent())
        return;
    State::Texture* found = m_state->textures.find(texture.id);
    m_state->renderTexture = found ? texture.id : 0;
    if (found)
        found->inkKnown = false;
    m_state->applyTarget();
    m_state->check("setRenderToTexture");
}

} // namespace kv::platform
