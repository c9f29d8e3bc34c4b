/*
 * Keeps a set of toggle buttons mutually exclusive by listening to each one's change event. Taps
 * arrive through onItemChange and calls through setSelectedIndex, which writes the selected state
 * of all buttons and then announces a changed index. The m_isChanging flag marks the group's own
 * writes, so the events they cause are not taken for taps.
 */
#include "kit/ToggleGroup.h"

#include <algorithm>

#include "kit/Button.h"
#include "kit/KitEventType.h"
#include "scene_events/Event.h"

namespace kv::kit {

ToggleGroup::~ToggleGroup() { removeAllItems(); }

void ToggleGroup::addItem(Button* item)
{
    if (!item || std::find(m_items.begin(), m_items.end(), item) != m_items.end())
        return;
    m_items.push_back(item);
    item->addEventListener(KitEventType::CHANGE, this, &ToggleGroup::onItemChange);
    // A button that arrives selected keeps that state only if nothing is selected yet; otherwise
    // the earlier selection wins.
    if (item->isSelected() && m_selectedIndex < 0)
        setSelectedIndex(numItems() - 1);
    else if (m_isSelectionRequired && m_selectedIndex < 0)
        setSelectedIndex(0);
    else
        item->setIsSelected(false);
}

void ToggleGroup::removeItem(Button* item)
{
    auto found = std::find(m_items.begin(), m_items.end(), item);
    if (found == m_items.end())
        return;
    const auto index = static_cast<std::int32_t>(found - m_items.begin());
    item->removeEventListener(KitEventType::CHANGE, this, &ToggleGroup::onItemChange);
    m_items.erase(found);
    if (index == m_selectedIndex) {
        const std::int32_t next = m_isSelectionRequired && !m_items.empty() ? std::min(index, numItems() - 1) : -1;
        // Clearing the index first makes the successor count as a change even when its number is
        // the same: removing item 1 of 3 selects the new item 1.
        m_selectedIndex = -1;
        setSelectedIndex(next);
        // With no successor, setSelectedIndex saw -1 before and after and sent nothing, so the
        // event is sent here.
        if (m_selectedIndex < 0)
            dispatchEventWith(KitEventType::CHANGE);
    } else if (index < m_selectedIndex) {
        // The same button stays selected at a shifted position, so no event is sent.
        --m_selectedIndex;
    }
}

void ToggleGroup::removeAllItems()
{
    for (Button* item : m_items)
        item->removeEventListener(KitEventType::CHANGE, this, &ToggleGroup::onItemChange);
    m_items.clear();
    // The selection is dropped without a change event, and the buttons keep their own state.
    m_selectedIndex = -1;
}

Button* ToggleGroup::getItemAt(std::int32_t index) const
{
    return index >= 0 && index < numItems() ? m_items[static_cast<std::size_t>(index)] : nullptr;
}

void ToggleGroup::setSelectedIndex(std::int32_t value)
{
    if (value < 0 || value >= numItems())
        value = -1;
    // A required selection turns "none" into the current index, or 0 if there is none.
    if (value < 0 && m_isSelectionRequired && !m_items.empty())
        value = std::max(0, m_selectedIndex);
    const bool changed = value != m_selectedIndex;
    m_selectedIndex = value;
    m_isChanging = true;
    for (std::int32_t i = 0; i < numItems(); ++i)
        m_items[static_cast<std::size_t>(i)]->setIsSelected(i == value);
    m_isChanging = false;
    if (changed)
        dispatchEventWith(KitEventType::CHANGE);
}

void ToggleGroup::setIsSelectionRequired(bool value)
{
    m_isSelectionRequired = value;
    if (value && m_selectedIndex < 0 && !m_items.empty())
        setSelectedIndex(0);
}

void ToggleGroup::onItemChange(scene::Event& event)
{
    if (m_isChanging)
        return;
    auto* item = dynamic_cast<Button*>(event.currentTarget());
    auto found = std::find(m_items.begin(), m_items.end(), item);
    if (found == m_items.end())
        return;
    const auto index = static_cast<std::int32_t>(found - m_items.begin());
    if (item->isSelected()) {
        setSelectedIndex(index);
    } else if (index == m_selectedIndex) {
        if (m_isSelectionRequired) {
            // The selected one stays selected.
            m_isChanging = true;
            item->setIsSelected(true);
            m_isChanging = false;
        } else {
            setSelectedIndex(-1);
        }
    }
}

} // namespace kv::kit
