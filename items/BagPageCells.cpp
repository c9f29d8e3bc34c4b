/*
 * Creates a bag screen's cells page by page and turns raw touches into two results: a tap on a
 * locked cell and a page turn. build must run before cell lookups, and setPager before swipes can
 * show anything. A cell's place in m_cells is its bag index, and the touch listeners, indexOf and
 * the callers rely on that. A gesture is remembered between touch events in m_isMoved and
 * m_swipeFrom, which forgetTouches clears.
 */
#include "items/BagPageCells.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/Debugger.h"
#include "base/Numbers.h"
#include "kit/Button.h"
#include "kit/TabBar.h"
#include "scene/display/DisplayObjectContainer.h"
#include "scene/touch/Touch.h"
#include "scene/touch/TouchEvent.h"
#include "scene/touch/TouchPhase.h"
#include "ui/icon/IconItemAnchorage.h"

namespace kv::items {

void BagPageCells::build(std::span<const std::shared_ptr<scene::DisplayObjectContainer>> pages, bool hasNavigator,
                         std::function<bool(std::int32_t)> isOpen, std::function<void(std::int32_t)> onLockedTap)
{
    m_isOpen = std::move(isOpen);
    m_onLockedTap = std::move(onLockedTap);
    // Cells and their subscriptions are dropped together, so a second build starts from nothing
    // and leaves no listener with an outdated index.
    m_cells.clear();
    m_touches.clear();
    for (std::int32_t page = 0; page < m_layout.pageCount; ++page) {
        const std::shared_ptr<scene::DisplayObjectContainer> container =
            static_cast<std::size_t>(page) < pages.size() ? pages[static_cast<std::size_t>(page)] : nullptr;
        if (hasNavigator && !container)
            base::Debugger::log(std::string(m_layout.slotPrefix) + ": the layout has no page bagItemSp" +
                                std::to_string(page + 1));
        for (std::int32_t i = 0; i < m_layout.pageSize; ++i) {
            // With 20 cells a page, cell 3 of page 1 gets index 23, and slotPosition takes it back
            // to place 3 on its page. Cells of a missing page are still made and stored, so later
            // indexes don't shift.
            const std::int32_t index = page * m_layout.pageSize + i;
            auto cell = ui::IconItemAnchorage::create(100, 100);
            cell->setName(std::string(m_layout.slotPrefix) + std::to_string(index));
            const scene::Point at = m_layout.slotPosition(index);
            cell->setX(at.x);
            cell->setY(at.y);
            cell->setIsDisabled(true);
            cell->setAutoShowIconBg(true);
            cell->setAutoShowAnchorageBg(true);
            if (container)
                container->addChild(cell);
            m_touches.push_back(cell->subscribe(scene::TouchEvent::TOUCH, [this, index](scene::Event& event) {
                if (auto* touch = dynamic_cast<scene::TouchEvent*>(&event))
                    onCellTouch(index, *touch);
            }));
            m_cells.push_back(std::move(cell));
        }
    }
}

std::int32_t BagPageCells::indexOf(const void* cell) const
{
    // Compares addresses only and never reads through the pointer, so null or a foreign object
    // simply gives -1.
    for (std::size_t i = 0; i < m_cells.size(); ++i)
        if (m_cells[i].get() == cell)
            return static_cast<std::int32_t>(i);
    return -1;
}

void BagPageCells::onCellTouch(std::int32_t bagIndex, scene::TouchEvent& event)
{
    // Open cells keep no purchase listener: their touches are the drag support's.
    if (m_isOpen && m_isOpen(bagIndex))
        return;
    const auto& cell = m_cells[static_cast<std::size_t>(bagIndex)];
    // One flag serves all cells: a move marks the gesture, and the ENDED that follows clears the
    // mark without counting as a tap. The next still press works again.
    if (event.getTouch(cell.get(), scene::TouchPhase::MOVED)) {
        m_isMoved = true;
        return;
    }
    if (!event.getTouch(cell.get(), scene::TouchPhase::ENDED))
        return;
    if (m_isMoved) {
        m_isMoved = false;
        return;
    }
    if (m_onLockedTap)
        m_onLockedTap(bagIndex);
}

std::optional<std::int32_t> BagPageCells::pageAfterSwipe(std::int32_t current, const scene::Point& from,
                                                         const scene::Point& to) const
{
    // The distance is cut to whole points before the test, so a drag of 19.9 becomes 19 and is too
    // short, while 20 is enough.
    const std::int32_t dx = base::toInt32(std::trunc(to.x - from.x));
    if (std::abs(dx) < SWIPE_DISTANCE)
        return std::nullopt;
    // A drag to the left gives a negative dx and leads to the next page: from page 1 with dx -35
    // the result is 2. At the first or last page the clamp returns the current page, not an empty
    // result.
    return std::clamp(current + (dx < 0 ? 1 : -1), 0, m_layout.pageCount - 1);
}

void BagPageCells::setPager(std::function<void(std::int32_t)> showPage, kit::TabBar* tabs)
{
    m_showPage = std::move(showPage);
    m_tabs = tabs;
}

void BagPageCells::swipe(std::int32_t current, const scene::Point& from, const scene::Point& to)
{
    const auto target = pageAfterSwipe(current, from, to);
    if (!target)
        return;
    // The page turns before its tab is selected, so a pager that ignores the current page isn't
    // run twice should the selection report a change.
    if (m_showPage)
        m_showPage(*target);
    if (m_tabs)
        m_tabs->setSelectedIndex(*target);
}

void BagPageCells::onSwipeTouch(scene::TouchEvent& event, scene::DisplayObject& screen, scene::DisplayObject* navigator,
                                std::int32_t current)
{
    if (!navigator)
        return;
    if (scene::Touch* began = event.getTouch(&screen, scene::TouchPhase::BEGAN)) {
        const scene::Point at = began->getLocation(navigator);
        // Both ends of a swipe are measured in the navigator's own coordinates. A touch that
        // begins outside, or exactly on an edge, also wipes an earlier start, so its end turns no
        // page.
        const bool inside = at.x > 0 && at.x < navigator->width() && at.y > 0 && at.y < navigator->height();
        m_swipeFrom = inside ? std::optional<scene::Point>(at) : std::nullopt;
        return;
    }
    scene::Touch* ended = event.getTouch(&screen, scene::TouchPhase::ENDED);
    if (!ended || !m_swipeFrom)
        return;
    const scene::Point from = *m_swipeFrom;
    // The start is used up before the page turns, so one gesture can't turn two pages.
    m_swipeFrom.reset();
    swipe(current, from, ended->getLocation(navigator));
}

void BagPageCells::forgetTouches()
{
    m_isMoved = false;
    m_swipeFrom.reset();
}

void BagPageCells::nameTabs(kit::TabBar& tabs, std::string_view prefix)
{
    tabs.validate();
    for (std::int32_t i = 0; i < tabs.numTabs(); ++i)
        if (kit::Button* tab = tabs.getTabAt(i))
            tab->setName(std::string(prefix) + std::to_string(i));
}

} // namespace kv::items
