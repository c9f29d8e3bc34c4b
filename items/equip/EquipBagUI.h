#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/JSONUtil.h"
#include "game/item/BagModel.h"
#include "items/BagPageCells.h"
#include "items/equip/DefaultEquipImages.h"
#include "net/CommandSubscription.h"
#include "scene_events/Subscription.h"
#include "scene_events/geom/Point.h"
#include "ui/WindowName.h"
#include "ui/icon/IconItemUIBase.h"

namespace kv::net {
class GameClient;
}
namespace kv::kit {
class ScreenNavigator;
class ScreenSlidingStackTransitionManager;
class TabBar;
} // namespace kv::kit
namespace kv::net::messages {
class EquipmentItemInfo;
} // namespace kv::net::messages
namespace kv::scene {
class DelayedCall;
class DisplayObjectContainer;
class Image;
class Sprite;
class TouchEvent;
} // namespace kv::scene
namespace kv::ui {
class IconItem;
class IconItemAnchorage;
class KvButton;
class KvTextField;
} // namespace kv::ui

namespace kv::items {

class DetailAttrButtonUI;
class EarnedTitles;
class EquipBagSurroundings;

// The player's six worn items beside the main bag's first sixty cells on five pages of twelve, paged by tabs
// or a swipe. The player drags an item to another cell (the server moves it), drags a worn item out (the
// server takes it off), buys locked cells up to a tapped one, sorts; six achievement badges and the attribute
// button complete the left side. The cells draw the run's bag model and follow its changes, shown or not.
// Cells are named "equipBagSlot" and their bag number, the attribute button "attrButton", so scripts can tap
// them.
class EquipBagUI : public ui::IconItemUIBase {
public:
    using EquipList = std::vector<std::shared_ptr<net::messages::EquipmentItemInfo>>;

    static constexpr std::string_view REG_UI_NAME = ui::WindowName::equipBagUI;
    static constexpr std::string_view LAYOUT = "equipBagUIMC";
    static constexpr std::string_view UI_RES = "ui/equipBag/equipBag.atf";
    static constexpr std::string_view SLOT_PREFIX = "equipBagSlot";
    // The cells of the bag this screen shows: the first sixty.
    static constexpr std::int32_t PAGE_SIZE = 12;
    static constexpr std::int32_t PAGE_COUNT = 5;
    static constexpr std::int32_t BAG_SIZE = PAGE_SIZE * PAGE_COUNT;
    static constexpr BagPageLayout CELLS{PAGE_SIZE, PAGE_COUNT, 3, SLOT_PREFIX, 10.35, 118, 8, 119.5};
    static constexpr std::int32_t BADGES = 6;
    static constexpr double BADGE_SCALE = 0.8;
    static constexpr double PROMPT_DELAY = 0.5;
    static constexpr double ATTR_X = 656, ATTR_Y = 23;
    static constexpr std::array<std::pair<std::int32_t, std::string_view>, 6> SLOTS = {{{11, "ringIconAnchor"},
                                                                                        {12, "earringIconAnchor"},
                                                                                        {13, "torqueIconAnchor"},
                                                                                        {14, "hatIconAnchor"},
                                                                                        {15, "shoesIconAnchor"},
                                                                                        {16, "clothIconAnchor"}}};

    EquipBagUI(EquipBagSurroundings& surroundings, net::GameClient* client, const game::BagModel& bag,
               const EarnedTitles& titles);
    ~EquipBagUI() override;
    // A cell's place inside its page.
    static scene::Point slotPosition(std::int32_t bagIndex) { return CELLS.slotPosition(bagIndex); }

    std::vector<std::string> uiTextureResList() const override { return {std::string(UI_RES)}; }
    const std::vector<SlotPtr>* getIconAnchorage() override { return &m_iconAnchorList; }
    void onShowUI() override;
    void onCloseUI() override;
    void recoveryToInit() override;
    void destory() override;
    void onClickIcon(const IconPtr& icon, std::int32_t tapCount) override;
    void onIconDragStart(const IconPtr& icon) override;
    void onIconDragIn(const IconPtr& icon, KvIconUIBase* fromUI, const SlotPtr& toSlot) override;
    std::optional<scene::Point> getElementPoint(std::string_view targetName,
                                                scene::Point* resultPoint = nullptr) override;

    // The server's record of the worn items.
    void onEquipCheck(const EquipList& equips);

    ui::IconItem* getIconItemByBagIndex(std::uint32_t bagIndex) const;
    void useItemAtIndex(std::int32_t bagIndex);
    void useItemByItemCode(std::string_view itemCode);
    void useItemByItemId(std::string_view itemId);
    ui::IconItemAnchorage* getEquipIconAnchor(std::int32_t kind) const;
    const std::vector<std::shared_ptr<ui::IconItemAnchorage>>& bagIconAnchorList() const { return m_cells.cells(); }
    void checkAndPromptEquipUpgrade(bool checkNow = false);
    bool isLevelup() const { return m_isLevelup; }
    std::int32_t promptScans() const { return m_promptScans; }
    // The kinds whose worn item shows the upgrade badge after the last scan.
    const std::set<std::int32_t>& promptedKinds() const { return m_promptedKinds; }
    std::vector<std::shared_ptr<ui::IconItem>> getAllItemIcons(std::string_view itemCode, bool needMaxLevel) const;
    std::shared_ptr<ui::IconItem> getEquipedOrBagItemIcon(std::string_view itemCode, bool needMaxLevel) const;
    void refreshShow();
    void closeUI();
    void refreshSuccess(const std::vector<std::int32_t>& dataArray);

    void clickPageButton(std::int32_t page);
    std::int32_t currentBagScreenIndex() const { return m_currentBagScreenIndex; }
    // A tap on a locked cell: the confirm box offering the cells up to it.
    void onLockedSlotTap(std::int32_t bagIndex);
    // Where a swipe began and ended, in the navigator's space.
    void swipe(const scene::Point& from, const scene::Point& to);
    void onClickSort();
    void onTouchAttrDetail();

    std::string deatilTips() const;
    std::string touchtips(std::int32_t index) const;
    scene::Sprite* badgeHolder(std::int32_t position) const;
    DetailAttrButtonUI* attrButton() const { return m_attrButton.get(); }
    scene::DisplayObject* defaultEquipImg(std::int32_t kind) const;

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object) override;
    void onConstructed() override;

private:
    void buildSlots();
    void showBagScreen(std::int32_t page);
    void refreshSlot(std::int32_t bagIndex);
    void onBagChange(const game::BagModel::Change& change);
    void openCells();
    void checkAndSetDefaultImage();
    void initSuccessImage();
    DisplayObjectPtr refreshSuccessIcon(const base::JsonValue& row) const;
    std::int32_t kindOf(const ui::UIIconAnchorage* slot) const;

    EquipBagSurroundings& m_env;
    net::GameClient* m_client;
    net::CommandSubscription m_attrCheck;
    const game::BagModel& m_bag;
    const EarnedTitles& m_titles;
    scene::Subscription m_bagChanges, m_titleReports;
    net::CommandSubscription m_equipCheck;
    // The cells opened so far: a smaller count locks none of them again.
    std::int32_t m_openedCells = 0;
    std::array<std::shared_ptr<ui::IconItemAnchorage>, 6> m_slots;
    std::map<std::int32_t, std::shared_ptr<ui::IconItemAnchorage>> m_equipIconAnchorageMap;
    DefaultEquipImages m_defaultImages;
    std::shared_ptr<kit::ScreenNavigator> m_scrNavBagItem;
    std::shared_ptr<kit::TabBar> m_tabButtonList;
    // Declared after the navigator it slides, so it goes first.
    std::unique_ptr<kit::ScreenSlidingStackTransitionManager> m_bagSpScreenTransition;
    std::array<std::shared_ptr<scene::DisplayObjectContainer>, PAGE_COUNT> m_bagScreenList;
    BagPageCells m_cells{CELLS};
    std::vector<SlotPtr> m_iconAnchorList;
    std::int32_t m_currentBagScreenIndex = -1;
    bool m_refreshed = false;
    bool m_isLevelup = false;
    std::int32_t m_promptScans = 0;
    std::set<std::int32_t> m_promptedKinds;
    std::shared_ptr<scene::DelayedCall> m_checkEquipUpgradeCaller;
    std::array<std::shared_ptr<scene::Sprite>, BADGES> m_successImage;
    std::array<std::shared_ptr<ui::KvButton>, BADGES> m_successTouch;
    std::array<std::string, BADGES + 1> m_successTouStringArray;
    std::shared_ptr<scene::Sprite> m_flateenSprite, m_pointRoleBg;
    std::shared_ptr<scene::Image> m_roleBgImage;
    std::shared_ptr<DetailAttrButtonUI> m_attrButton;
    std::shared_ptr<scene::DisplayObject> m_buttonBack;
    std::shared_ptr<ui::KvButton> m_buttonSort, m_buttonDeatil;
    std::shared_ptr<ui::KvTextField> m_txtName, m_txtLevel, m_txtHp, m_txtAttack, m_txtDefense, m_txtHpbg,
        m_txtAttackbg, m_txtDefensebg;
    std::vector<scene::Subscription> m_listeners;
    scene::Subscription m_swipeTouch, m_attrTouch;
};

} // namespace kv::items
