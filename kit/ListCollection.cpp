/*
 * Wraps a vector of records so that edits go through methods that send a change event. The event
 * follows the edit, so listeners already see the new list; an edit refused for its index sends
 * nothing.
 */
#include "kit/ListCollection.h"

#include "kit/KitEventType.h"

namespace kv::kit {

void ListCollection::setData(std::vector<Item> value)
{
    m_data = std::move(value);
    dispatchEventWith(KitEventType::CHANGE);
}

const ListCollection::Item* ListCollection::getItemAt(std::int32_t index) const
{
    if (index < 0 || index >= length())
        return nullptr;
    // Points into the vector, so it must not be kept across an edit of the list.
    return &m_data[static_cast<std::size_t>(index)];
}

std::string ListCollection::fieldOf(std::int32_t index, std::string_view field) const
{
    const Item* item = getItemAt(index);
    if (!item)
        return {};
    auto found = item->find(field);
    return found == item->end() ? std::string() : found->second;
}

void ListCollection::addItem(Item item) { addItemAt(std::move(item), length()); }

void ListCollection::addItemAt(Item item, std::int32_t index)
{
    // An index equal to the length is allowed and appends, which addItem relies on.
    if (index < 0 || index > length())
        return;
    m_data.insert(m_data.begin() + index, std::move(item));
    dispatchEventWith(KitEventType::CHANGE);
}

void ListCollection::setItemAt(Item item, std::int32_t index)
{
    if (index < 0 || index >= length())
        return;
    m_data[static_cast<std::size_t>(index)] = std::move(item);
    dispatchEventWith(KitEventType::CHANGE);
}

void ListCollection::removeItemAt(std::int32_t index)
{
    if (index < 0 || index >= length())
        return;
    m_data.erase(m_data.begin() + index);
    dispatchEventWith(KitEventType::CHANGE);
}

void ListCollection::removeAll()
{
    // Clearing an empty list sends no event, whereas setData sends one even for equal data.
    if (m_data.empty())
        return;
    m_data.clear();
    dispatchEventWith(KitEventType::CHANGE);
}

} // namespace kv::kit
