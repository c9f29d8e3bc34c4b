#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "scene/display/Sprite.h"

namespace kv::kit {
class ScrollContainer;
}

namespace kv::scene {
class Event;
}

namespace kv::game {

class LoginList;

// One row of a LoginList. A tap (a touch that ends on the row without dragging the list) selects it; the
// selection and the touch-down state reach the row through its virtual setters, which rows override to change
// their look.
class LoginListBar : public scene::Sprite {
public:
    LoginListBar();
    ~LoginListBar() override;

    bool isSelected() const { return m_isSelected; }
    virtual void setIsSelected(bool value) { m_isSelected = value; }
    bool isTouchDown() const { return m_isTouchDown; }
    virtual void setIsTouchDown(bool value) { m_isTouchDown = value; }
    // Makes the owning list select entry `index` and send its change.
    void CommonList(std::int32_t index);
    LoginList* owner() const { return m_owner; }

private:
    friend class LoginList;
    void onTouch(scene::Event& event);

    LoginList* m_owner = nullptr;
    bool m_isSelected = false;
    bool m_isTouchDown = false;
};

// A vertical scrolling list of rows with one selected row: selecting deselects the row selected before and
// calls the change callback with the new index.
class LoginList : public scene::Sprite {
public:
    using ChangeFn = std::function<void(std::int32_t selectedIndex, LoginListBar* selected)>;

    LoginList(double width, double height);
    ~LoginList() override;

    void setOnChange(ChangeFn fn) { m_onChange = std::move(fn); }
    void addRow(const std::shared_ptr<LoginListBar>& row);
    std::int32_t numRows() const { return static_cast<std::int32_t>(m_rows.size()); }
    LoginListBar* rowAt(std::int32_t index) const;
    // Removes every row, disposing them when asked; no selection afterwards.
    void clearAll(bool destroyRows);
    std::int32_t selectedIndex() const { return m_selectedIndex; }
    // An index outside the rows is ignored.
    void setSelectedIndex(std::int32_t index);
    // The first row's height, 0 without rows.
    double firstRowHeight() const;
    // Scrolls at once; the position asked for is kept even where the content is too short to reach it.
    void scrollToPosition(double horizontal, double vertical);
    std::optional<double> requestedVerticalScroll() const { return m_requestedVertical; }
    kit::ScrollContainer* container() const { return m_container.get(); }
    void destroy();

private:
    friend class LoginListBar;

    std::shared_ptr<kit::ScrollContainer> m_container;
    std::vector<std::shared_ptr<LoginListBar>> m_rows;
    std::int32_t m_selectedIndex = -1;
    std::optional<double> m_requestedVertical;
    ChangeFn m_onChange;
};

} // namespace kv::game
