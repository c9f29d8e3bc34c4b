#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace kv::platform {

struct FontFace;

// Shaped runs keyed by face, size, kerning and the run with the characters around it that shaping may look at,
// so a label set to a text it had before (a toggled caption, a redraw after a lost context) shapes nothing:
// shaping is most of the cost of laying a short label out. The glyphs are exactly what shaping gave. Past its
// entry budget, or past the characters and glyphs all its runs may hold together, the cache is emptied whole, as
// the glyph cache is. Runs are kept in storage taken whole on the first insert and kept when emptied, so a new
// run (a floating damage number) never allocates. Single-threaded.
class ShapeCache {
public:
    // One glyph of a run as shaping gave it, in 26.6 fixed point at the run's size.
    struct Glyph {
        std::uint32_t glyph;
        std::uint32_t cluster; // from the start of the run
        std::int32_t xAdvance;
        std::int32_t xOffset;
        std::int32_t yOffset;
    };
    // Runs longer than this, with their context, are shaped every time.
    static constexpr std::size_t kMaxKeyLength = 128;
    static constexpr std::size_t kMaxEntries = 2048;
    static constexpr std::size_t kMaxChars = kMaxEntries * 32;
    static constexpr std::size_t kMaxGlyphs = kMaxEntries * 16;

    struct Key {
        const FontFace* face;
        std::int32_t size26;
        bool kerning;
        std::uint32_t lead; // where the run starts in `text`; the rest before and after it is context
        std::uint32_t length;
        std::u32string_view text;
    };

    // The run's glyphs, or nothing when it has not been shaped since the cache was last emptied. Valid until the
    // next insert.
    std::optional<std::span<const Glyph>> find(const Key& key);
    void insert(const Key& key, std::span<const Glyph> glyphs);
    void clear();

    std::size_t size() const { return m_used; }
    std::uint64_t hits() const { return m_hits; }

private:
    struct Slot {
        const FontFace* face = nullptr;
        std::int32_t size26 = 0;
        bool kerning = false;
        std::uint32_t lead = 0;
        std::uint32_t length = 0;
        std::size_t hash = 0;
        // Where the run's text and glyphs are in m_chars and m_glyphs.
        std::uint32_t textAt = 0;
        std::uint32_t textLength = 0;
        std::uint32_t glyphsAt = 0;
        std::uint32_t glyphCount = 0;
    };
    // Open addressing over twice the entries, probed linearly; nothing is removed but by emptying the whole.
    static constexpr std::size_t kBuckets = kMaxEntries * 2;
    static constexpr std::int32_t kEmpty = -1;

    static std::size_t hashOf(const Key& key);
    bool matches(const Slot& slot, std::size_t hash, const Key& key) const;
    // The bucket holding the key, or the empty one where it belongs.
    std::size_t bucketOf(std::size_t hash, const Key& key) const;

    // Reserved to their budgets on the first insert and never grown past them: the first m_used slots are live.
    std::vector<Slot> m_slots;
    std::vector<char32_t> m_chars;
    std::vector<Glyph> m_glyphs;
    std::size_t m_used = 0;
    std::vector<std::int32_t> m_buckets;
    std::uint64_t m_hits = 0;
};

} // namespace kv::platform
