#pragma once

#include <algorithm>
#include <cstddef>
#include <limits>
#include <utility>
#include <vector>

namespace kv::platform {

// The nodes of entries that left a map with unique keys (std::map, std::unordered_map), kept for the entries
// that come next: a map with steady turnover then allocates neither its entries nor their keys' text. One store
// may serve several maps of the same type. A node is put away with its value reset to a value-initialised one,
// so nothing the value held outlives its entry; its key keeps its capacity. It lives in the lowest layer so that
// the loop's timers can use it too.
template <class Map>
class SpareNodes {
public:
    using key_type = typename Map::key_type;
    using mapped_type = typename Map::mapped_type;
    using node_type = typename Map::node_type;
    using iterator = typename Map::iterator;

    // Keeps at most `limit` nodes; one put away past that is freed.
    explicit SpareNodes(std::size_t limit = std::numeric_limits<std::size_t>::max())
        : m_limit(limit)
    {
    }

    std::size_t size() const { return m_nodes.size(); }
    bool empty() const { return m_nodes.empty(); }
    std::size_t limit() const { return m_limit; }

    // Files the value under the key, in a kept node when one waits; an entry already under the key takes the
    // value instead and the node stays kept. The second member is true when an entry was added.
    template <class K, class M>
    std::pair<iterator, bool> insertOrAssign(Map& map, K&& key, M&& value)
    {
        if (m_nodes.empty())
            return map.insert_or_assign(std::forward<K>(key), std::forward<M>(value));
        node_type& node = m_nodes.back();
        node.key() = std::forward<K>(key);
        node.mapped() = std::forward<M>(value);
        auto placed = map.insert(std::move(node));
        if (placed.inserted) {
            m_nodes.pop_back();
            return {placed.position, true};
        }
        // The node goes back before the old value is dropped, which may file or release entries itself.
        node = std::move(placed.node);
        placed.position->second = std::exchange(node.mapped(), mapped_type());
        return {placed.position, false};
    }

    // Takes the entry out of the map and keeps its node, unless `limit` are kept already. The entry's value is
    // returned, so the caller drops it when the store and the map are whole again: what its destruction does
    // (a timer's function cancelling timers, a role going) may use both.
    mapped_type release(Map& map, typename Map::const_iterator it)
    {
        node_type node = map.extract(it);
        mapped_type value = std::exchange(node.mapped(), mapped_type());
        if (m_nodes.size() < m_limit)
            m_nodes.push_back(std::move(node));
        return value;
    }

    // Room for `count` kept nodes without the store itself growing.
    void reserve(std::size_t count) { m_nodes.reserve(std::min(count, m_limit)); }

    // Makes nodes until `count` are kept (never past the limit). A key that is text gets room for `keyRoom`
    // characters, so that the entries filed later in these nodes allocate nothing.
    void prepare(std::size_t count, std::size_t keyRoom = 0)
    {
        count = std::min(count, m_limit);
        if (m_nodes.size() >= count)
            return;
        m_nodes.reserve(count);
        Map making;
        while (m_nodes.size() < count) {
            node_type node = making.extract(making.try_emplace(key_type()).first);
            if constexpr (requires { node.key().reserve(keyRoom); })
                node.key().reserve(keyRoom);
            m_nodes.push_back(std::move(node));
        }
    }

private:
    std::vector<node_type> m_nodes;
    std::size_t m_limit;
};

} // namespace kv::platform
