#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "scene_events/Subscription.h"
#include "scene_events/geom/Point.h"

namespace kv::kit {
class TabBar;
}
namespace kv::scene {
class DisplayObject;
class DisplayObjectContainer;
class TouchEvent;
} // namespace kv::scene
namespace kv::ui {
class IconItemAnchorage;
}

namespace kv::items {

// How a bag screen lays the bag's cells on the pages of its navigator: rows of `columns` cells, `pageSize` a
// page, each cell named `slotPrefix` and its bag index so scripts can tap it.
struct BagPageLayout {
    std::int32_t pageSize;
    std::int32_t pageCount;
    std::int32_t columns;
    std::string_view slotPrefix;
    double x, dx, y, dy;

    constexpr std::int32_t cellCount() const { return pageSize * pageCount; }
    // A cell's place inside its page.
    constexpr scene::Point slotPosition(std::int32_t bagIndex) const
    {
        const std::int32_t i = bagIndex % pageSize;
        return {x + (i % columns) * dx, y + (i / columns) * dy};
    }
};

// The cells of a bag screen and the touches every bag screen answers the same way: a tap on a locked cell
// (not one that moved) and a swipe over the navigator of at least SWIPE_DISTANCE points, which turns one page
// against its direction.
class BagPageCells {
public:
    static constexpr std::int32_t SWIPE_DISTANCE = 20;

    explicit BagPageCells(const BagPageLayout& layout)
        : m_layout(layout)
    {
    }

    // Makes the locked cells of every page and puts them on their pages (a missing page is logged when the
    // screen has a navigator). A tap on a cell that `isOpen` denies goes to `onLockedTap`.
    void build(std::span<const std::shared_ptr<scene::DisplayObjectContainer>> pages, bool hasNavigator,
               std::function<bool(std::int32_t)> isOpen, std::function<void(std::int32_t)> onLockedTap);
    const std::vector<std::shared_ptr<ui::IconItemAnchorage>>& cells() const { return m_cells; }
    // The bag index of a cell of these; -1 for any other.
    std::int32_t indexOf(const void* cell) const;

    // How the screen turns to a page: shows it, and selects its tab on the bar (when there is one).
    void setPager(std::function<void(std::int32_t)> showPage, kit::TabBar* tabs);
    // The page a swipe from `from` to `to` leads to from `current`; none when it was too short.
    std::optional<std::int32_t> pageAfterSwipe(std::int32_t current, const scene::Point& from,
                                               const scene::Point& to) const;
    // Turns to the page a swipe leads to, if any.
    void swipe(std::int32_t current, const scene::Point& from, const scene::Point& to);
    // Follows a touch of the screen: a swipe that began inside the navigator and ended turns the page.
    void onSwipeTouch(scene::TouchEvent& event, scene::DisplayObject& screen, scene::DisplayObject* navigator,
                      std::int32_t current);
    // A drag: no swipe is under way.
    void stopSwipe() { m_swipeFrom.reset(); }
    // A close or a new account: no swipe or tap is under way.
    void forgetTouches();
    void dropListeners() { m_touches.clear(); }

    // Names the bar's tabs `prefix` and their number, for scripts; the bar makes its tabs when drawn first.
    static void nameTabs(kit::TabBar& tabs, std::string_view prefix);

private:
    void onCellTouch(std::int32_t bagIndex, scene::TouchEvent& event);

    BagPageLayout m_layout;
    std::vector<std::shared_ptr<ui::IconItemAnchorage>> m_cells;
    std::vector<scene::Subscription> m_touches;
    std::function<bool(std::int32_t)> m_isOpen;
    std::function<void(std::int32_t)> m_onLockedTap;
    std::function<void(std::int32_t)> m_showPage;
    kit::TabBar* m_tabs = nullptr;
    bool m_isMoved = false;
    std::optional<scene::Point> m_swipeFrom;
};

} // namespace kv::items
