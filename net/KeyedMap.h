#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kv::net {

// What a "map(K,V)" field holds: values keyed by the text form of the wire key ("1" for the integer 1), in
// arrival order. Setting an existing key replaces its value in place, so the later of two equal keys wins.
//
// Small maps are searched in order; from kIndexFrom entries on, a hash index keeps lookups constant, so a
// frame full of distinct keys costs linear time to read rather than quadratic.
template <class V>
class KeyedMap {
public:
    using Entry = std::pair<std::string, V>;
    static constexpr std::size_t kIndexFrom = 16;

    const V* find(std::string_view key) const
    {
        if (!m_index.empty()) {
            const auto it = m_index.find(key);
            return it == m_index.end() ? nullptr : &m_entries[it->second].second;
        }
        for (const auto& entry : m_entries) {
            if (entry.first == key)
                return &entry.second;
        }
        return nullptr;
    }
    V* find(std::string_view key) { return const_cast<V*>(static_cast<const KeyedMap*>(this)->find(key)); }
    bool contains(std::string_view key) const { return find(key) != nullptr; }
    void set(std::string_view key, V value)
    {
        if (V* existing = find(key)) {
            *existing = std::move(value);
            return;
        }
        m_entries.emplace_back(std::string(key), std::move(value));
        if (!m_index.empty()) {
            m_index.emplace(m_entries.back().first, m_entries.size() - 1);
        } else if (m_entries.size() >= kIndexFrom) {
            for (std::size_t i = 0; i < m_entries.size(); ++i)
                m_index.emplace(m_entries[i].first, i);
        }
    }
    std::size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    void clear()
    {
        m_entries.clear();
        m_index.clear();
    }
    void reserve(std::size_t n) { m_entries.reserve(n); }
    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }
    // The entries in order; the index follows from them.
    bool operator==(const KeyedMap& other) const { return m_entries == other.m_entries; }

private:
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
    };

    std::vector<Entry> m_entries;
    std::unordered_map<std::string, std::size_t, TextHash, std::equal_to<>> m_index;
};

} // namespace kv::net
