#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace kv::platform {

struct FontFace;

// A rasterised glyph: 8-bit coverage rows, placed relative to the pen on the baseline (top is above it).
struct GlyphBitmap {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;
};

// Rasterised glyphs keyed by face, size, glyph and synthesised style, so drawing a label again rasterises
// nothing. References returned by get() stay valid until trim() or clear(): the engine trims only between
// draws. Past its byte budget the cache is emptied whole at the next trim (labels re-warm it quickly).
class GlyphCache {
public:
    static constexpr std::size_t kDefaultMaxBytes = 16u << 20;

    const GlyphBitmap& get(FontFace& face, int size26, std::uint32_t glyph, bool synthBold, bool synthOblique);
    void trim();
    void clear();
    void setMaxBytes(std::size_t bytes) { m_maxBytes = bytes; }

    std::uint64_t hits() const { return m_hits; }
    std::uint64_t misses() const { return m_misses; }
    std::size_t size() const { return m_glyphs.size(); }
    std::size_t bytes() const { return m_bytes; }

    // How far synthetic emboldening widens a glyph at a size, in pixels (the pen advances that much more).
    static double emboldenExtra(int size26) { return size26 / 24 / 64.0; }

private:
    GlyphBitmap rasterise(FontFace& face, int size26, std::uint32_t glyph, bool synthBold, bool synthOblique);

    std::unordered_map<std::uint64_t, GlyphBitmap> m_glyphs;
    std::size_t m_bytes = 0;
    std::size_t m_maxBytes = kDefaultMaxBytes;
    std::uint64_t m_hits = 0;
    std::uint64_t m_misses = 0;
};

} // namespace kv::platform
