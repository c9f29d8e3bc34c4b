/*
 * Rasterises a glyph with FreeType on its first request and returns the stored bitmap after that.
 * get() packs its arguments into a key and finds it through a hash table of indices into
 * block-allocated entries; on a miss, rasterise() fills a new entry with pixels stored through
 * coverageRoom(). Growth adds blocks without moving old ones, which keeps returned references
 * valid. clear() rewinds the counters and reuses the blocks, so it invalidates those references,
 * as does trim() when over budget.
 */
#include "platform/text/GlyphCache.h"

#include <algorithm>
#include <cstring>

#include "platform/text/FontFace.h"

#include FT_OUTLINE_H

namespace kv::platform {

const GlyphBitmap& GlyphCache::get(FontFace& face, int size26, std::uint32_t glyph, bool synthBold, bool synthOblique)
{
    // Glyph in bits 0-31, size in 32-47, face id in 48-61, then one bit per synthetic style.
    const std::uint64_t key = std::uint64_t(glyph) | (std::uint64_t(size26 & 0xFFFF) << 32) |
                              (std::uint64_t(face.id & 0x3FFF) << 48) | (std::uint64_t(synthBold) << 62) |
                              (std::uint64_t(synthOblique) << 63);
    if (m_buckets.empty())
        m_buckets.assign(kFirstBuckets, 0);
    std::size_t bucket = bucketOf(key);
    if (m_buckets[bucket] != 0) {
        ++m_hits;
        return entry(m_buckets[bucket] - 1).bitmap;
    }
    ++m_misses;
    // Grows before the table passes half full: with 4096 buckets, the 2049th glyph doubles it. The
    // mask changes with the size, so the bucket must be found again.
    if ((m_count + 1) * 2 > m_buckets.size()) {
        growBuckets();
        bucket = bucketOf(key);
    }
    if (m_count == m_entries.size() * kEntriesPerBlock)
        m_entries.push_back(std::make_unique_for_overwrite<Entry[]>(kEntriesPerBlock));
    Entry& made = entry(m_count);
    made.key = key;
    // An entry reused after clear() still holds its old bitmap, and rasterise() may return without
    // setting anything. A failed glyph is thus cached as empty and not retried until the cache is
    // cleared.
    made.bitmap = {};
    rasterise(face, size26, glyph, synthBold, synthOblique, made.bitmap);
    m_bytes += made.bitmap.coverage.size() + sizeof(GlyphBitmap) + 32;
    m_buckets[bucket] = static_cast<std::uint32_t>(++m_count);
    return made.bitmap;
}

std::size_t GlyphCache::bucketOf(std::uint64_t key)
{
    const std::size_t mask = m_buckets.size() - 1;
    // The mask needs a power-of-two table size, which doubling preserves. Probing ends because at
    // least half of the buckets are empty.
    std::size_t bucket = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & mask;
    while (m_buckets[bucket] != 0 && entry(m_buckets[bucket] - 1).key != key)
        bucket = (bucket + 1) & mask;
    return bucket;
}

void GlyphCache::growBuckets()
{
    m_buckets.assign(m_buckets.size() * 2, 0);
    for (std::size_t i = 0; i < m_count; ++i)
        m_buckets[bucketOf(entry(i).key)] = static_cast<std::uint32_t>(i + 1);
}

std::uint8_t* GlyphCache::coverageRoom(std::size_t bytes)
{
    if (bytes > kCoverageBlock) {
        m_largeCoverage.push_back(std::make_unique_for_overwrite<std::uint8_t[]>(bytes));
        return m_largeCoverage.back().get();
    }
    // A request that does not fit abandons the rest of the block: with 131000 of 131072 bytes
    // used, 100 more go to the next one.
    if (m_coverageBlocks == 0 || m_coverageUsed + bytes > kCoverageBlock) {
        if (m_coverageBlocks == m_coverage.size())
            m_coverage.push_back(std::make_unique_for_overwrite<std::uint8_t[]>(kCoverageBlock));
        ++m_coverageBlocks;
        m_coverageUsed = 0;
    }
    std::uint8_t* room = m_coverage[m_coverageBlocks - 1].get() + m_coverageUsed;
    m_coverageUsed += bytes;
    return room;
}

void GlyphCache::trim()
{
    if (m_bytes > m_maxBytes)
        clear();
}

void GlyphCache::clear()
{
    m_count = 0;
    std::fill(m_buckets.begin(), m_buckets.end(), 0);
    m_coverageBlocks = 0;
    m_coverageUsed = 0;
    m_largeCoverage.clear();
    m_bytes = 0;
}

void GlyphCache::rasterise(FontFace& face, int size26, std::uint32_t glyph, bool synthBold, bool synthOblique,
                           GlyphBitmap& result)
{
    FT_Face ft = face.ftFace;
    // Styles and glyphs share one FT_Face, so its size is set only when it differs from the last
    // one that succeeded.
    if (face.ftSize26 != size26) {
        if (FT_Set_Char_Size(ft, 0, size26, 72, 72) != 0)
            return;
        face.ftSize26 = size26;
    }
    // No embedded bitmaps: synthetic styles need outlines, and outlines scale to any size.
    const FT_Int32 hinting = face.hinted ? FT_LOAD_TARGET_LIGHT : FT_LOAD_NO_HINTING;
    if (FT_Load_Glyph(ft, glyph, FT_LOAD_NO_BITMAP | hinting) != 0)
        return;
    FT_GlyphSlot slot = ft->glyph;
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        if (synthOblique) {
            FT_Matrix shear{0x10000, 0x0366A, 0, 0x10000}; // about 12 degrees
            FT_Outline_Transform(&slot->outline, &shear);
        }
        if (synthBold) {
            // Must match emboldenExtra(): at 12 pixels, 768 / 24 is 32, or half a pixel.
            const FT_Pos strength = size26 / 24;
            FT_Outline_EmboldenXY(&slot->outline, strength, strength);
        }
    }
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0 || slot->bitmap.pixel_mode != FT_PIXEL_MODE_GRAY)
        return;
    const FT_Bitmap& bitmap = slot->bitmap;
    result.left = slot->bitmap_left;
    result.top = slot->bitmap_top;
    result.width = static_cast<int>(bitmap.width);
    result.height = static_cast<int>(bitmap.rows);
    const std::size_t bytes = std::size_t(result.width) * std::size_t(result.height);
    // A blank glyph such as a space keeps an empty coverage span.
    if (bytes == 0)
        return;
    std::uint8_t* coverage = coverageRoom(bytes);
    for (int y = 0; y < result.height; ++y) {
        // Rows are pitch bytes apart in FreeType's bitmap but packed to the width here, which
        // drops any padding.
        const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
        std::memcpy(coverage + std::size_t(y) * std::size_t(result.width), row, std::size_t(result.width));
    }
    result.coverage = std::span<const std::uint8_t>(coverage, bytes);
}

} // namespace kv::platform
