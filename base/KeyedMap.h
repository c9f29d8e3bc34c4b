#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kv::base {

// Values keyed by text in arrival order, as AMF3 objects and the protocol's "map(K,V)" fields hold them.
// Setting an existing key replaces its value in place, so the later of two equal keys wins.
//
// Small maps are searched in order; from kIndexFrom entries on, a hash index keeps lookups constant, so a
// frame full of distinct keys costs linear time to read rather than quadratic.
//
// A map assigned an empty one is emptied and keeps its room: a pooled message made fresh for its next frame
// (assigned a new one) reads that frame's entries into the room the last frame's made.
template <class V>
class KeyedMap {
public:
    using Entry = std::pair<std::string, V>;
    static constexpr std::size_t kIndexFrom = 16;

    KeyedMap() = default;
    KeyedMap(const KeyedMap&) = default;
    KeyedMap(KeyedMap&&) noexcept = default;
    KeyedMap& operator=(const KeyedMap&) = default;
    KeyedMap& operator=(KeyedMap&& other) noexcept
    {
        if (other.empty()) {
            clear();
        } else {
            m_entries = std::move(other.m_entries);
            m_index = std::move(other.m_index);
            other.clear();
        }
        return *this;
    }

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
    // Keeps the order of the rest; rebuilding the index makes it linear, which suits a rare call.
    bool erase(std::string_view key)
    {
        const auto it =
            std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& entry) { return entry.first == key; });
        if (it == m_entries.end())
            return false;
        m_entries.erase(it);
        if (!m_index.empty()) {
            m_index.clear();
            if (m_entries.size() >= kIndexFrom) {
                for (std::size_t i = 0; i < m_entries.size(); ++i)
                    m_index.emplace(m_entries[i].first, i);
            }
        }
        return true;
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
    const std::vector<Entry>& entries() const { return m_entries; }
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

} // namespace kv::base
