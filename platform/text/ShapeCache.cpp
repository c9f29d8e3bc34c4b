#include "platform/text/ShapeCache.h"

#include <functional>

namespace kv::platform {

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

bool ShapeCache::matches(const Slot& slot, std::size_t hash, const Key& key)
{
    return slot.hash == hash && slot.face == key.face && slot.size26 == key.size26 && slot.kerning == key.kerning &&
           slot.lead == key.lead && slot.length == key.length && std::u32string_view(slot.text) == key.text;
}

std::size_t ShapeCache::bucketOf(std::size_t hash, const Key& key) const
{
    std::size_t bucket = hash % kBuckets;
    // At most half the buckets are ever taken, so an empty one is always reached.
    while (m_buckets[bucket] != kEmpty && !matches(m_slots[static_cast<std::size_t>(m_buckets[bucket])], hash, key))
        bucket = (bucket + 1) % kBuckets;
    return bucket;
}

const std::vector<ShapeCache::Glyph>* ShapeCache::find(const Key& key)
{
    if (m_used == 0)
        return nullptr;
    const std::int32_t index = m_buckets[bucketOf(hashOf(key), key)];
    if (index == kEmpty)
        return nullptr;
    ++m_hits;
    return &m_slots[static_cast<std::size_t>(index)].glyphs;
}

void ShapeCache::insert(const Key& key, const std::vector<Glyph>& glyphs)
{
    if (key.text.size() > kMaxKeyLength)
        return;
    if (m_buckets.empty())
        m_buckets.assign(kBuckets, kEmpty);
    const std::size_t hash = hashOf(key);
    std::size_t bucket = bucketOf(hash, key);
    if (m_buckets[bucket] != kEmpty) {
        m_slots[static_cast<std::size_t>(m_buckets[bucket])].glyphs.assign(glyphs.begin(), glyphs.end());
        return;
    }
    if (m_used >= kMaxEntries) {
        clear();
        bucket = bucketOf(hash, key);
    }
    if (m_used == m_slots.size())
        m_slots.emplace_back();
    Slot& slot = m_slots[m_used];
    slot.face = key.face;
    slot.size26 = key.size26;
    slot.kerning = key.kerning;
    slot.lead = key.lead;
    slot.length = key.length;
    slot.hash = hash;
    slot.text.assign(key.text);
    slot.glyphs.assign(glyphs.begin(), glyphs.end());
    m_buckets[bucket] = static_cast<std::int32_t>(m_used++);
}

void ShapeCache::clear()
{
    m_used = 0;
    if (!m_buckets.empty())
        m_buckets.assign(kBuckets, kEmpty);
}

} // namespace kv::platform
