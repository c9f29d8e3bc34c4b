/*
 * Looks runs up through a table of buckets, each holding an index into the slots or kEmpty; a slot
 * in turn gives offsets into the shared character and glyph arrays. Lookup and insertion share one
 * probe, so both agree on where a key belongs. Storage is only appended to until a budget would be
 * passed, and then everything is emptied together.
 */
#include "platform/text/ShapeCache.h"

#include <functional>

namespace kv::platform {

// Covers the same fields as matches(): a field added to the key belongs in both. The face counts
// by address, not by content.
std::size_t ShapeCache::hashOf(const Key& key)
{
    std::size_t hash = std::hash<std::u32string_view>{}(key.text);
    const auto mix = [&hash](std::size_t value) { hash ^= value + 0x9E3779B97F4A7C15ull + (hash << 6) + (hash >> 2); };
    mix(std::hash<const void*>{}(key.face));
    mix(static_cast<std::size_t>(key.size26));
    mix(key.kerning);
    mix(key.lead);
    mix(key.length);
    return hash;
}

// The stored hash comes first, so most differing slots are refused without comparing text.
bool ShapeCache::matches(const Slot& slot, std::size_t hash, const Key& key) const
{
    return slot.hash == hash && slot.face == key.face && slot.size26 == key.size26 && slot.kerning == key.kerning &&
           slot.lead == key.lead && slot.length == key.length &&
           std::u32string_view(m_chars.data() + slot.textAt, slot.textLength) == key.text;
}

// Needs m_buckets to be filled, which find() and insert() each see to before calling. Probing
// wraps from the last bucket to the first.
std::size_t ShapeCache::bucketOf(std::size_t hash, const Key& key) const
{
    std::size_t bucket = hash % kBuckets;
    // At most half the buckets are ever taken, so an empty one is always reached.
    while (m_buckets[bucket] != kEmpty && !matches(m_slots[static_cast<std::size_t>(m_buckets[bucket])], hash, key))
        bucket = (bucket + 1) % kBuckets;
    return bucket;
}

std::optional<std::span<const ShapeCache::Glyph>> ShapeCache::find(const Key& key)
{
    // Also covers the time before the first insert, when there are no buckets to probe.
    if (m_used == 0)
        return std::nullopt;
    const std::int32_t index = m_buckets[bucketOf(hashOf(key), key)];
    if (index == kEmpty)
        return std::nullopt;
    ++m_hits;
    const Slot& slot = m_slots[static_cast<std::size_t>(index)];
    return std::span<const Glyph>(m_glyphs.data() + slot.glyphsAt, slot.glyphCount);
}

void ShapeCache::insert(const Key& key, std::span<const Glyph> glyphs)
{
    // Such a run would not fit even an empty cache, and the retry below would never end.
    if (key.text.size() > kMaxKeyLength || glyphs.size() > kMaxGlyphs)
        return;
    if (m_buckets.empty()) {
        m_buckets.assign(kBuckets, kEmpty);
        m_slots.reserve(kMaxEntries);
        m_chars.reserve(kMaxChars);
        m_glyphs.reserve(kMaxGlyphs);
    }
    const std::size_t hash = hashOf(key);
    std::size_t bucket = bucketOf(hash, key);
    const bool known = m_buckets[bucket] != kEmpty;
    // A known key keeps its slot and text, so it only needs room for glyphs.
    const std::size_t chars = known ? 0 : key.text.size();
    if ((!known && m_used >= kMaxEntries) || m_chars.size() + chars > kMaxChars ||
        m_glyphs.size() + glyphs.size() > kMaxGlyphs) {
        clear();
        // Starts over because clearing made the bucket found above stale. The emptied cache has
        // room, so this recurses once at most.
        return insert(key, glyphs);
    }
    if (known) {
        // Shaped again: the new glyphs go after the others, the old ones stay unused until the cache empties.
        Slot& slot = m_slots[static_cast<std::size_t>(m_buckets[bucket])];
        slot.glyphsAt = static_cast<std::uint32_t>(m_glyphs.size());
        slot.glyphCount = static_cast<std::uint32_t>(glyphs.size());
        m_glyphs.insert(m_glyphs.end(), glyphs.begin(), glyphs.end());
        return;
    }
    // Slots outlive clear(), so one left from before is overwritten if there is one.
    if (m_used == m_slots.size())
        m_slots.emplace_back();
    Slot& slot = m_slots[m_used];
    slot.face = key.face;
    slot.size26 = key.size26;
    slot.kerning = key.kerning;
    slot.lead = key.lead;
    slot.length = key.length;
    slot.hash = hash;
    slot.textAt = static_cast<std::uint32_t>(m_chars.size());
    slot.textLength = static_cast<std::uint32_t>(key.text.size());
    slot.glyphsAt = static_cast<std::uint32_t>(m_glyphs.size());
    slot.glyphCount = static_cast<std::uint32_t>(glyphs.size());
    m_chars.insert(m_chars.end(), key.text.begin(), key.text.end());
    m_glyphs.insert(m_glyphs.end(), glyphs.begin(), glyphs.end());
    m_buckets[bucket] = static_cast<std::int32_t>(m_used++);
}

// Old slots remain but no bucket leads to them. The vectors keep their capacity, and the hit count
// runs on.
void ShapeCache::clear()
{
    m_used = 0;
    m_chars.clear();
    m_glyphs.clear();
    if (!m_buckets.empty())
        m_buckets.assign(kBuckets, kEmpty);
}

} // namespace kv::platform
