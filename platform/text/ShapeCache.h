#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kv::platform {

struct FontFace;

// Shaped runs keyed by face, size, kerning and the run with the characters around it that shaping may look at,
// so a label set to a text it had before (a toggled caption, a redraw after a lost context) shapes nothing:
// shaping is most of the cost of laying a short label out. The glyphs are exactly what shaping gave. Past its
// entry budget the cache is emptied whole, as the glyph cache is; its slots keep their storage, so a cache that
// has once filled takes a new run (a floating damage number) without allocating. Single-threaded.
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

    struct Key {
        const FontFace* face;
        std::int32_t size26;
        bool kerning;
        std::uint32_t lead; // where the run starts in `text`; the rest before and after it is context
        std::uint32_t length;
        std::u32string_view text;
    };

    // The run's glyphs, or null when it has not been shaped since the cache was last emptied. Valid until the
    // next insert.
    const std::vector<Glyph>* find(const Key& key);
    void insert(const Key& key, const std::vector<Glyph>& glyphs);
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
        std::u32string text;
        std::vector<Glyph> glyphs;
    };
    // Open addressing over twice the entries, probed linearly; nothing is removed but by emptying the whole.
    static constexpr std::size_t kBuckets = kMaxEntries * 2;
    static constexpr std::int32_t kEmpty = -1;

    static std::size_t hashOf(const Key& key);
    static bool matches(const Slot& slot, std::size_t hash, const Key& key);
    // The bucket holding the key, or the empty one where it belongs.
    std::size_t bucketOf(std::size_t hash, const Key& key) const;

    std::vector<Slot> m_slots; // the first m_used are live
    std::size_t m_used = 0;
    std::vector<std::int32_t> m_buckets;
    std::uint64_t m_hits = 0;
};

} // namespace kv::platform
