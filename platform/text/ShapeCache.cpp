#include "platform/text/ShapeCache.h"

#include <functional>

namespace kv::platform {

std::size_t ShapeCache::Hash::operator()(const Key& key) const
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

bool ShapeCache::Equal::operator()(const Key& a, const Key& b) const
{
    return a.face == b.face && a.size26 == b.size26 && a.kerning == b.kerning && a.lead == b.lead &&
           a.length == b.length && a.text == b.text;
}

const std::vector<ShapeCache::Glyph>* ShapeCache::find(const Key& key)
{
    const auto it = m_runs.find(key);
    if (it == m_runs.end())
        return nullptr;
    ++m_hits;
    return &it->second;
}

void ShapeCache::insert(const Key& key, std::vector<Glyph> glyphs)
{
    if (key.text.size() > kMaxKeyLength)
        return;
    if (m_runs.size() >= kMaxEntries)
        m_runs.clear();
    m_runs.insert_or_assign(
        StoredKey{key.face, key.size26, key.kerning, key.lead, key.length, std::u32string(key.text)},
        std::move(glyphs));
}

} // namespace kv::platform
