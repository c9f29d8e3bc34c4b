/*
 * Turns taps on rows into a single selection inside a vertical scroll container. A row finds its
 * own position in the owning list when the touch ends and passes it to setSelectedIndex, which
 * updates the old and the new row and then calls the change callback. Rows are shared and may
 * outlive the list, so their plain owner pointer is cleared whenever the list lets go of them.
 */
#include "game/login/LoginList.h"

#include <algorithm>

#include "kit/ScrollContainer.h"
#include "kit/VerticalLayout.h"
#include "scene/touch/Touch.h"
#include "scene/touch/TouchEvent.h"
#include "scene/touch/TouchPhase.h"

namespace kv::game {

LoginListBar::LoginListBar() { addEventListener(scene::TouchEvent::TOUCH, this, &LoginListBar::onTouch); }

LoginListBar::~LoginListBar() = default;

// The index may name another row than this one; a row without an owner does nothing.
void LoginListBar::CommonList(std::int32_t index)
{
    if (m_owner)
        m_owner->setSelectedIndex(index);
}

void LoginListBar::onTouch(scene::Event& event)
{
    auto& touchEvent = static_cast<scene::TouchEvent&>(event);
    if (touchEvent.getTouch(this, scene::TouchPhase::BEGAN)) {
        setIsTouchDown(true);
        return;
    }
    if (touchEvent.getTouch(this, scene::TouchPhase::ENDED)) {
        setIsTouchDown(false);
        // The scroll container keeps touches from its content while dragging, so an end here is a tap.
        if (m_owner) {
            // The position is looked up at each tap because a row does not store its index, which
            // clearing and refilling the list would change.
            const auto& rows = m_owner->m_rows;
            const auto it =
                std::find_if(rows.begin(), rows.end(), [this](const auto& row) { return row.get() == this; });
            if (it != rows.end())
                m_owner->setSelectedIndex(static_cast<std::int32_t>(it - rows.begin()));
        }
    }
}

LoginList::LoginList(double width, double height)
    : m_container(std::make_shared<kit::ScrollContainer>())
{
    m_container->setWidth(width);
    m_container->setHeight(height);
    m_container->setHorizontalScrollPolicy(kit::ScrollContainer::SCROLL_POLICY_OFF);
    m_container->setLayout(std::make_shared<kit::VerticalLayout>());
    addChild(m_container);
}

LoginList::~LoginList()
{
    for (const auto& row : m_rows)
        row->m_owner = nullptr;
}

void LoginList::addRow(const std::shared_ptr<LoginListBar>& row)
{
    if (!row)
        return;
    row->m_owner = this;
    m_rows.push_back(row);
    m_container->addContent(row);
}

LoginListBar* LoginList::rowAt(std::int32_t index) const
{
    // The initial selection of -1 yields null here, so the first selection finds no previous row
    // to deselect.
    return index >= 0 && index < numRows() ? m_rows[static_cast<std::size_t>(index)].get() : nullptr;
}

void LoginList::clearAll(bool destroyRows)
{
    // The rows go first, then the selection: a row's setter may look at its owner.
    std::vector<std::shared_ptr<LoginListBar>> rows = std::move(m_rows);
    m_rows.clear();
    // An old index kept here would make the next selection deselect an unrelated row of the
    // refilled list.
    m_selectedIndex = -1;
    for (const auto& row : rows) {
        row->m_owner = nullptr;
        m_container->removeContent(row.get(), destroyRows);
    }
}

void LoginList::setSelectedIndex(std::int32_t index)
{
    LoginListBar* row = rowAt(index);
    if (!row)
        return;
    if (LoginListBar* previous = rowAt(m_selectedIndex); previous && previous != row)
        previous->setIsSelected(false);
    // Stored before the row's setter runs, so an override that asks the list already gets the new
    // index. Tapping the selected row again changes neither row but still calls the callback.
    m_selectedIndex = index;
    if (!row->isSelected())
        row->setIsSelected(true);
    // The row may have rebuilt another list, never this one; the callback sees the row as selected.
    if (m_onChange)
        m_onChange(index, row);
}

double LoginList::firstRowHeight() const { return m_rows.empty() ? 0 : m_rows.front()->height(); }

void LoginList::scrollToPosition(double horizontal, double vertical)
{
    m_requestedVertical = vertical;
    m_container->scrollToPosition(horizontal, vertical, 0);
}

void LoginList::destroy()
{
    // Runs while the container is still a child, so the rows are detached and disposed before the
    // container itself.
    clearAll(true);
    m_onChange = nullptr;
    removeChildren(0, -1, true);
}

} // namespace kv::game
