#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/item/BagModel.h"
#include "game/macro/ClientActionMacro.h"
#include "items/BagCells.h"
#include "items/BagPageCells.h"
#include "net/NetCommand.h"
#include "scene_events/Subscription.h"
#include "scene_events/geom/Point.h"
#include "ui/WindowName.h"
#include "ui/icon/IconItemUIBase.h"
#include "ui/icon/IconRouteWindows.h"

namespace kv::kit {
class Button;
class ScreenNavigator;
class ScreenSlidingStackTransitionManager;
class TabBar;
} // namespace kv::kit
namespace kv::scene {
class DisplayObjectContainer;
class TouchEvent;
} // namespace kv::scene
namespace kv::ui {
class IconItem;
class IconItemAnchorage;
} // namespace kv::ui

namespace kv::items {

// What the bag asks of the world outside the window system: the request it sends, the player's gold check and
// the cost of opening cells. app/ implements it over the game connection and the player state.
class BagSurroundings : public BagCellsWorld {
public:
    // The elite stage's ten-times sweep, which asks three times the bag space.
    virtual bool isTenTimesClear() = 0;
    // Puts the common top bar over the window, showing what it shows for that window's name.
    virtual void attachTopBar(std::string_view windowName) = 0;
};

// The player's main bag drawn: 96 cells on six pages of 16, the first ones open, the rest bought with gold. It
// draws the run's bag model (which features ask for free space and counts) and follows its changes while
// hidden; the player pages, drags items between cells of a page, sorts, buys cells and uses items. The cells
// are named "bagSlot" and their bag index, so scripts can tap them.
class BagUI : public ui::IconItemUIBase, public ui::IBagUI, public game::IMacroBag {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::bagUI;
    static constexpr std::string_view LAYOUT = "BagUIMC";
    static constexpr std::string_view SLOT_PREFIX = "bagSlot";
    static constexpr BagPageLayout CELLS{
        game::BagModel::PAGE_SIZE, game::BagModel::PAGE_COUNT, 4, SLOT_PREFIX, 10.35, 118, 8, 119.5};

    BagUI(BagSurroundings& surroundings, const game::BagModel& model);
    ~BagUI() override;

    // The run's bag window, reached through the window system; null before it is registered.
    static BagUI* find();

    const game::BagModel& model() const { return m_model; }
    // A cell's place inside its page.
    static scene::Point slotPosition(std::int32_t bagIndex) { return CELLS.slotPosition(bagIndex); }

    ui::IconItem* getIconItemByBagIndex(std::int32_t bagIndex) const;
    void useItemAtIndex(std::int32_t bagIndex) override;
    void useItemByItemCode(std::string_view itemCode) override;
    void useItemByItemId(std::string_view itemId);
    const std::vector<std::shared_ptr<ui::IconItemAnchorage>>& bagIconAnchorList() const { return m_cells.cells(); }

    void closeBag();
    std::int32_t currentBagScreenIndex() const { return m_currentBagScreenIndex; }
    void showScreen(std::int32_t page);
    void onSort();
    // A tap on a locked cell: the confirm box offering the cells up to it.
    void onLockedSlotTap(std::int32_t bagIndex);
    // Where a swipe began and ended, in the navigator's space.
    void swipe(const scene::Point& from, const scene::Point& to);

    std::optional<scene::Point> getElementPoint(std::string_view targetName,
                                                scene::Point* resultPoint = nullptr) override;
    const std::vector<SlotPtr>* getIconAnchorage() override { return &m_iconAnchorList; }
    void onIconDragStart(const IconPtr& icon) override;
    void onClickIcon(const IconPtr& icon, std::int32_t tapCount) override;
    void onIconDragIn(const IconPtr& icon, KvIconUIBase* fromUI, const SlotPtr& toSlot) override;

    void onShowUI() override;
    void onCloseUI() override;
    void recoveryToInit() override;
    void destory() override;

    // The ten named conditions about the bag.
    void regCondition();

protected:
    void onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object) override;
    void onConstructed() override;

private:
    void buildSlots();
    void refreshSlot(std::int32_t bagIndex);
    void onModelChange(const game::BagModel::Change& change);
    void refreshCapacity();

    BagSurroundings& m_surroundings;
    const game::BagModel& m_model;
    scene::Subscription m_modelChanges;
    std::shared_ptr<kit::Button> m_cmdClose, m_buttonSort;
    std::shared_ptr<kit::ScreenNavigator> m_scrNavBagItem;
    // Slides the pages in and out.
    std::unique_ptr<kit::ScreenSlidingStackTransitionManager> m_bagSpScreenTransition;
    // The layout's static parts, drawn as one picture beneath the rest.
    std::shared_ptr<scene::Sprite> m_flateenSprite;
    std::shared_ptr<kit::TabBar> m_tabButtonList;
    std::array<std::shared_ptr<scene::DisplayObjectContainer>, game::BagModel::PAGE_COUNT> m_bagScreenList;
    BagPageCells m_cells{CELLS};
    std::vector<SlotPtr> m_iconAnchorList;
    std::vector<scene::Subscription> m_listeners;
    scene::Subscription m_swipeTouch;
    std::int32_t m_currentBagScreenIndex = -1;
};

} // namespace kv::items
