#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kv::platform {

struct FontFace;

// Shaped runs keyed by face, size, kerning and the run with the characters around it that shaping may look at,
// so a label set to a text it had before (a toggled caption, a redraw after a lost context) shapes nothing:
// shaping is most of the cost of laying a short label out. The glyphs are exactly what shaping gave. Past its
// entry budget the cache is emptied whole, as the glyph cache is. Single-threaded.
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

    // The run's glyphs, or null when it has not been shaped since the cache was last emptied.
    const std::vector<Glyph>* find(const Key& key);
    void insert(const Key& key, std::vector<Glyph> glyphs);
    void clear() { m_runs.clear(); }

    std::size_t size() const { return m_runs.size(); }
    std::uint64_t hits() const { return m_hits; }

private:
    struct StoredKey {
        const FontFace* face;
        std::int32_t size26;
        bool kerning;
        std::uint32_t lead;
        std::uint32_t length;
        std::u32string text;
    };
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(const Key& key) const;
        std::size_t operator()(const StoredKey& key) const { return (*this)(view(key)); }
    };
    struct Equal {
        using is_transparent = void;
        bool operator()(const Key& a, const Key& b) const;
        bool operator()(const StoredKey& a, const Key& b) const { return (*this)(view(a), b); }
        bool operator()(const Key& a, const StoredKey& b) const { return (*this)(a, view(b)); }
        bool operator()(const StoredKey& a, const StoredKey& b) const { return (*this)(view(a), view(b)); }
    };
    static Key view(const StoredKey& key)
    {
        return {key.face, key.size26, key.kerning, key.lead, key.length, key.text};
    }

    std::unordered_map<StoredKey, std::vector<Glyph>, Hash, Equal> m_runs;
    std::uint64_t m_hits = 0;
};

} // namespace kv::platform
