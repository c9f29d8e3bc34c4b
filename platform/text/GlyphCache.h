#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace kv::platform {

struct FontFace;

// A rasterised glyph: 8-bit coverage rows, placed relative to the pen on the baseline (top is above it).
struct GlyphBitmap {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::span<const std::uint8_t> coverage; // width × height, row after row, in the cache's storage
};

// Rasterised glyphs keyed by face, size, glyph and synthesised style, so drawing a label again rasterises
// nothing. References returned by get() stay valid until trim() or clear(): the engine trims only between
// draws. Past its byte budget the cache is emptied whole at the next trim (labels re-warm it quickly). The
// glyphs and their coverage go into blocks kept when the cache is emptied, so once it has filled, a glyph new
// to it (a skill name's character shown mid-battle) is rasterised without allocating.
class GlyphCache {
public:
    static constexpr std::size_t kDefaultMaxBytes = 16u << 20;
    // Coverage is kept in blocks of this many bytes; a larger glyph has storage of its own until emptied.
    static constexpr std::size_t kCoverageBlock = 128u << 10;

    const GlyphBitmap& get(FontFace& face, int size26, std::uint32_t glyph, bool synthBold, bool synthOblique);
    void trim();
    void clear();
    void setMaxBytes(std::size_t bytes) { m_maxBytes = bytes; }

    std::uint64_t hits() const { return m_hits; }
    std::uint64_t misses() const { return m_misses; }
    std::size_t size() const { return m_count; }
    std::size_t bytes() const { return m_bytes; }

    // How far synthetic emboldening widens a glyph at a size, in pixels (the pen advances that much more).
    static double emboldenExtra(int size26) { return size26 / 24 / 64.0; }

private:
    struct Entry {
        std::uint64_t key = 0;
        GlyphBitmap bitmap;
    };
    static constexpr std::size_t kEntriesPerBlock = 1024;
    static constexpr std::size_t kFirstBuckets = 4096;

    void rasterise(FontFace& face, int size26, std::uint32_t glyph, bool synthBold, bool synthOblique,
                   GlyphBitmap& out);
    Entry& entry(std::size_t index) { return m_entries[index / kEntriesPerBlock][index % kEntriesPerBlock]; }
    // The bucket holding `key`, or the empty one where it belongs.
    std::size_t bucketOf(std::uint64_t key);
    void growBuckets();
    std::uint8_t* coverageRoom(std::size_t bytes);

    std::vector<std::unique_ptr<Entry[]>> m_entries; // the first m_count are live
    std::size_t m_count = 0;
    // Entry index + 1, 0 for none; open addressing, probed linearly, at most half taken.
    std::vector<std::uint32_t> m_buckets;
    std::vector<std::unique_ptr<std::uint8_t[]>> m_coverage;
    std::size_t m_coverageBlocks = 0; // in use; the last of them is being filled
    std::size_t m_coverageUsed = 0; // of that block
    std::vector<std::unique_ptr<std::uint8_t[]>> m_largeCoverage;
    std::size_t m_bytes = 0;
    std::size_t m_maxBytes = kDefaultMaxBytes;
    std::uint64_t m_hits = 0;
    std::uint64_t m_misses = 0;
};

} // namespace kv::platform
