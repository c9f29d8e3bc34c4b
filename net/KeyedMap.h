#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kv::net {

// What a "map(K,V)" field holds: values keyed by the text form of the wire key ("1" for the integer 1), in
// arrival order. Setting an existing key replaces its value in place, so the later of two equal keys wins.
template <class V>
class KeyedMap {
public:
    using Entry = std::pair<std::string, V>;

    const V* find(std::string_view key) const
    {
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
    }
    std::size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    void clear() { m_entries.clear(); }
    void reserve(std::size_t n) { m_entries.reserve(n); }
    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }
    bool operator==(const KeyedMap&) const = default;

private:
    std::vector<Entry> m_entries;
};

} // namespace kv::net
