#pragma once

#include <cstdint>
#include <vector>

#include "scene_events/EventDispatcher.h"

namespace kv::kit {

class Button;

// Keeps at most one of its toggle buttons selected (exactly one while isSelectionRequired and it has any):
// selecting one deselects the rest, and the selected one cannot be deselected by a tap. Sends "change" when
// the selected index changes. It does not own its buttons; their owner removes them before they go.
class ToggleGroup : public scene::EventDispatcher {
public:
    ToggleGroup() = default;
    ~ToggleGroup() override;
    ToggleGroup(const ToggleGroup&) = delete;
    ToggleGroup& operator=(const ToggleGroup&) = delete;

    void addItem(Button* item);
    void removeItem(Button* item);
    void removeAllItems();
    std::int32_t numItems() const { return static_cast<std::int32_t>(m_items.size()); }
    Button* getItemAt(std::int32_t index) const;

    // -1 for none; a value outside the items selects none.
    std::int32_t selectedIndex() const { return m_selectedIndex; }
    void setSelectedIndex(std::int32_t value);
    bool isSelectionRequired() const { return m_isSelectionRequired; }
    void setIsSelectionRequired(bool value);

private:
    void onItemChange(scene::Event& event);

    std::vector<Button*> m_items;
    std::int32_t m_selectedIndex = -1;
    bool m_isSelectionRequired = true;
    bool m_isChanging = false;
};

} // namespace kv::kit
