#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "scene_events/EventDispatcher.h"

namespace kv::kit {

// An ordered list of items (records of named text fields, such as a tab's "label") that sends "change"
// whenever it changes, so the control that shows it refreshes.
class ListCollection : public scene::EventDispatcher {
public:
    using Item = std::map<std::string, std::string, std::less<>>;

    ListCollection() = default;
    explicit ListCollection(std::vector<Item> data)
        : m_data(std::move(data))
    {
    }

    std::int32_t length() const { return static_cast<std::int32_t>(m_data.size()); }
    const std::vector<Item>& data() const { return m_data; }
    void setData(std::vector<Item> value);
    // Null outside the list.
    const Item* getItemAt(std::int32_t index) const;
    // The item's field, or empty.
    std::string fieldOf(std::int32_t index, std::string_view field) const;
    void addItem(Item item);
    // Ignored outside 0..length.
    void addItemAt(Item item, std::int32_t index);
    // Ignored outside the list.
    void setItemAt(Item item, std::int32_t index);
    void removeItemAt(std::int32_t index);
    void removeAll();

private:
    std::vector<Item> m_data;
};

} // namespace kv::kit
