/*
 * Shows the player's bag as a window that follows the BagModel and never changes it. User actions
 * such as sorting, moving an item or buying cells go out through the surroundings, and the slots
 * are redrawn when the model reports a change. BagPageCells owns the slots and reads the touches,
 * while showScreen keeps the current page and the active slot list in step. onConstructed sets
 * this up in a fixed order: slots, first fill, model subscription, then controls and the first
 * page. The window also registers the bag's condition checks.
 */
#include "items/BagUI.h"

#include "base/Debugger.h"
#include "base/JSONUtil.h"
#include "base/Numbers.h"
#include "engine/core/JugglerManager.h"
#include "engine/sound/GameSoundManager.h"
#include "game/item/GameItemManager.h"
#include "game/player/ConditionManager.h"
#include "kit/Button.h"
#include "kit/KitEventType.h"
#include "kit/ScreenNavigator.h"
#include "kit/ScreenSlidingStackTransitionManager.h"
#include "kit/TabBar.h"
#include "net/messages/bag/playerBag.h"
#include "net/messages/records/items.h"
#include "scene/display/Sprite.h"
#include "scene/touch/Touch.h"
#include "scene/touch/TouchEvent.h"
#include "scene/touch/TouchPhase.h"
#include "scene_events/Event.h"
#include "ui/KvUIManager.h"
#include "ui/WindowName.h"
#include "ui/box/ConfirmBoxReturnInfo.h"
#include "ui/box/MessageManager.h"
#include "ui/effect/CommonEffect.h"
#include "ui/icon/IconItem.h"
#include "ui/icon/IconItemAnchorage.h"
#include "ui/icon/ItemIconKinds.h"
#include "ui/layout/LayoutChild.h"
#include "ui/text/DiversityManager.h"
#include "ui/tips/GameTipsUI.h"

#include <cmath>

namespace kv::items {

using game::BagModel;
using game::ConditionResult;

namespace {

void playSound(std::string_view res) { engine::GameSoundManager::playEffectSound(res); }

std::string conditionText(std::string_view key, std::span<const std::string> args = {})
{
    return ui::DiversityManager::getString("Condition", key, args);
}

} // namespace

// The surroundings and the model are kept by reference, so both must outlive the window.
BagUI::BagUI(BagSurroundings& surroundings, const game::BagModel& model)
    : ui::IconItemUIBase(LAYOUT)
    , m_surroundings(surroundings)
    , m_model(model)
    , m_flateenSprite(std::make_shared<scene::Sprite>())
{
    member("cmdClose", m_cmdClose);
    member("buttonSort", m_buttonSort);
    member("scrNavBagItem", m_scrNavBagItem);
    member("TabButtonList", m_tabButtonList);
    // Layout names count from 1 and the list from 0: page 0 binds to "bagItemSp1".
    for (std::size_t page = 0; page < m_bagScreenList.size(); ++page)
        member(std::string("bagItemSp") + std::to_string(page + 1), m_bagScreenList[page]);
}

BagUI::~BagUI() = default;

// Null when no window is registered under the name or when it is of another class.
BagUI* BagUI::find() { return dynamic_cast<BagUI*>(ui::KvUIManager::getRegedUIInstance(REG_UI_NAME).get()); }

void BagUI::onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object)
{
    if (object) {
        if (auto slot = std::dynamic_pointer_cast<ui::IconItemAnchorage>(object))
            m_iconAnchorList.push_back(slot);
        // Backgrounds, stat pictures and "txt_" children are gathered in one sprite, which
        // onConstructed flattens and puts behind the rest. A child whose name falls under this
        // test is therefore treated as still decoration.
        const bool scaled = child.base == ui::LayoutBase::Scale9Image || child.base == ui::LayoutBase::Scale3Image;
        if ((scaled && child.name.find("BG_") != std::string::npos) || child.name == "starImg" ||
            child.name == "HPImg" || child.name == "damageImg" || child.name == "defenseImg" ||
            child.name.find("txt_") != std::string::npos)
            m_flateenSprite->addChild(object);
    }
    ui::IconItemUIBase::onParseUIComponent(child, object);
}

void BagUI::onConstructed()
{
    if (m_scrNavBagItem)
        m_bagSpScreenTransition = std::make_unique<kit::ScreenSlidingStackTransitionManager>(
            *m_scrNavBagItem, engine::JugglerManager::uiJuggler());
    // The slots must exist before the fill below, because refreshSlot and refreshCapacity index
    // them without a check.
    buildSlots();
    // What the bag held before the window was made, then every change.
    for (std::int32_t i = 0; i < BagModel::BAG_SIZE; ++i)
        refreshSlot(i);
    refreshCapacity();
    m_modelChanges = m_model.subscribe([this](const BagModel::Change& change) { onModelChange(change); });
    if (m_buttonSort) {
        m_buttonSort->setLabel(conditionText("buttonSort"));
        m_listeners.push_back(m_buttonSort->subscribe(scene::Event::TRIGGERED, [this](scene::Event&) { onSort(); }));
    }
    if (m_cmdClose)
        m_listeners.push_back(m_cmdClose->subscribe(scene::Event::TRIGGERED, [](scene::Event&) {
            ui::KvUIManager::closeUI(REG_UI_NAME, false, false, false);
        }));
    if (m_tabButtonList) {
        BagPageCells::nameTabs(*m_tabButtonList, "bagTab");
        m_listeners.push_back(m_tabButtonList->subscribe(kit::KitEventType::CHANGE, [this](scene::Event&) {
            playSound(ui::CommonEffect::COMMON_CLICK_SOUND_RES);
            showScreen(m_tabButtonList->selectedIndex());
        }));
    }
    regCondition();
    // The page is shown before its tab is selected. Should the selection fire CHANGE, the handler
    // above finds page 0 already current and showScreen returns at once.
    showScreen(0);
    if (m_tabButtonList)
        m_tabButtonList->setSelectedIndex(0);
    m_flateenSprite->setTouchable(false);
    m_flateenSprite->flatten();
    // Index 0 lies behind all other children, so the decoration can't cover the slots; made
    // untouchable, it takes no touches either.
    addChildAt(m_flateenSprite, 0);
}

void BagUI::buildSlots()
{
    // The pager gets a raw pointer to the tab bar, which m_tabButtonList keeps alive.
    m_cells.setPager([this](std::int32_t page) { showScreen(page); }, m_tabButtonList.get());
    m_cells.build(
        m_bagScreenList, m_scrNavBagItem != nullptr,
        [this](std::int32_t index) { return index < m_model.enabledBagCount(); },
        [this](std::int32_t index) { onLockedSlotTap(index); });
}

ui::IconItem* BagUI::getIconItemByBagIndex(std::int32_t bagIndex) const
{
    if (bagIndex < 0 || bagIndex >= BagModel::BAG_SIZE)
        return nullptr;
    // The cast gives null both for an empty slot and for an icon that isn't an IconItem, so
    // callers need a single test.
    return dynamic_cast<ui::IconItem*>(m_cells.cells()[static_cast<std::size_t>(bagIndex)]->uiIcon().get());
}

void BagUI::useItemAtIndex(std::int32_t bagIndex)
{
    if (ui::IconItem* icon = getIconItemByBagIndex(bagIndex))
        game::GameItemManager::useItem(bagIndex, icon->itemCode());
}

void BagUI::useItemByItemCode(std::string_view itemCode)
{
    // The search goes through the icons in bag order and stops at the first match: with the same
    // code in cells 2 and 9, only cell 2 is used.
    for (std::int32_t i = 0; i < BagModel::BAG_SIZE; ++i)
        if (ui::IconItem* icon = getIconItemByBagIndex(i); icon && icon->itemCode() == itemCode)
            return useItemAtIndex(i);
}

void BagUI::useItemByItemId(std::string_view itemId)
{
    for (std::int32_t i = 0; i < BagModel::BAG_SIZE; ++i)
        if (ui::IconItem* icon = getIconItemByBagIndex(i); icon && icon->itemId() == itemId)
            return useItemAtIndex(i);
}

void BagUI::onModelChange(const BagModel::Change& change)
{
    // The order matters when one change carries several parts. Clearing locks every slot, and the
    // capacity step then opens those the model still allows; the other way round all of them would
    // end up locked.
    for (const std::int32_t index : change.cells)
        refreshSlot(index);
    if (change.cleared)
        for (std::int32_t i = 0; i < BagModel::BAG_SIZE; ++i) {
            refreshSlot(i);
            m_cells.cells()[static_cast<std::size_t>(i)]->setIsDisabled(true);
        }
    if (change.capacity)
        refreshCapacity();
}

void BagUI::refreshSlot(std::int32_t bagIndex)
{
    const auto& slot = m_cells.cells()[static_cast<std::size_t>(bagIndex)];
    if (!m_model.itemAt(bagIndex)) {
        slot->clearIcon(true);
        return;
    }
    if (auto icon = bagCellIcon(m_model, bagIndex))
        slot->addIcon(icon);
}

// Opens the model's open cells; a smaller count locks nothing again (only the emptied bag is locked).
void BagUI::refreshCapacity()
{
    // The slots are indexed directly, so enabledBagCount must not exceed BAG_SIZE.
    for (std::int32_t i = 0; i < m_model.enabledBagCount(); ++i)
        m_cells.cells()[static_cast<std::size_t>(i)]->setIsDisabled(false);
}

void BagUI::onLockedSlotTap(std::int32_t bagIndex)
{
    askToOpenBagCells(m_surroundings, m_model.enabledBagCount(), bagIndex, BagModel::BAG_SIZE);
}

void BagUI::showScreen(std::int32_t page)
{
    // Besides refusing pages out of range, this stops at the current page, which lets the tab bar,
    // a swipe and the code itself all ask for a page without showing it twice.
    if (page < 0 || page >= BagModel::PAGE_COUNT || page == m_currentBagScreenIndex)
        return;
    m_currentBagScreenIndex = page;
    if (m_scrNavBagItem)
        m_scrNavBagItem->showScreen("bagItemSp" + std::to_string(page + 1));
    // From here on the list holds the visible page's slots alone, in place of whatever was there.
    // With 20 slots a page, page 1 takes indexes 20 to 39, since the end iterator is exclusive.
    m_iconAnchorList.assign(m_cells.cells().begin() + page * BagModel::PAGE_SIZE,
                            m_cells.cells().begin() + (page + 1) * BagModel::PAGE_SIZE);
}

void BagUI::swipe(const scene::Point& from, const scene::Point& to)
{
    m_cells.swipe(m_currentBagScreenIndex, from, to);
}

void BagUI::onSort()
{
    playSound(ui::CommonEffect::COMMON_CLICK_SOUND_RES);
    // Nothing is rearranged here; the slots change only when the model reports the new order.
    m_surroundings.send(std::make_shared<net::messages::PlayerBagSortRequest>());
}

void BagUI::onIconDragStart(const IconPtr&)
{
    // A drag never turns a page.
    m_cells.stopSwipe();
}

void BagUI::onIconDragIn(const IconPtr& icon, KvIconUIBase* fromUI, const SlotPtr& toSlot)
{
    ui::IconItemUIBase::onIconDragIn(icon, fromUI, toSlot);
    if (!icon || !toSlot)
        return;
    // indexOf gives -1 for a slot that isn't one of this bag's, so an item dragged in from another
    // window sends no move request.
    const std::int32_t from = m_cells.indexOf(icon->parentIconAnchorage());
    const std::int32_t to = m_cells.indexOf(toSlot.get());
    // The sign has to be tested before the casts below, where -1 would turn into 4294967295.
    // Dropping an icon on its own slot is ignored too.
    if (from < 0 || to < 0 || from == to)
        return;
    auto request = std::make_shared<net::messages::PlayerBagItemMoveRequest>();
    request->formIndex = static_cast<std::uint32_t>(from);
    request->toIndex = static_cast<std::uint32_t>(to);
    m_surroundings.send(request);
}

void BagUI::onClickIcon(const IconPtr& icon, std::int32_t)
{
    auto item = std::dynamic_pointer_cast<ui::IconItem>(icon);
    if (!item)
        return;
    auto tips = ui::GameTipsUI::showCentred();
    // The click sound plays even when no tips window could be had; only the tips themselves depend
    // on it.
    playSound(ui::CommonEffect::COMMON_EQUIPBAGUI_CLICKGOODS);
    if (!tips)
        return;
    // Mercenary items are shown with FIGHT_CONTROL_FLAG and a false second argument, so they have
    // to be told apart before the general case.
    if (std::dynamic_pointer_cast<ui::MercenaryItem>(item))
        tips->showTips(item, false, ui::GameTipsUI::FIGHT_CONTROL_FLAG, 0);
    else
        tips->showTips(item, true, 0, 0);
}

std::optional<scene::Point> BagUI::getElementPoint(std::string_view targetName, scene::Point* resultPoint)
{
    // Names the base class knows win; only then is the target taken for an item code and looked up
    // in the model.
    if (auto point = ui::IconItemUIBase::getElementPoint(targetName, resultPoint))
        return point;
    const auto found = m_model.bagItemAnchorageMap().find(targetName);
    if (found == m_model.bagItemAnchorageMap().end() || found->second.empty())
        return std::nullopt;
    // An item lying in several cells is represented by the first one in the model's list.
    const std::int32_t index = found->second.front();
    // This point, far off the window, answers for an item that is in the bag but on another page,
    // whereas nullopt means it isn't there. With 20 cells a page, index 25 is on page 1, so it
    // gets a real point only while page 1 is shown.
    scene::Point point{-1000, -1000};
    if (index / BagModel::PAGE_SIZE == m_currentBagScreenIndex) {
        const auto& slot = m_cells.cells()[static_cast<std::size_t>(index)];
        // The slots are created with a size of 100 by 100, so (50, 50) is the middle, carried
        // through global coordinates into the window's own.
        point = globalToLocal(slot->localToGlobal(scene::Point{50, 50}));
    }
    if (resultPoint)
        *resultPoint = point;
    return point;
}

void BagUI::onShowUI()
{
    ui::IconItemUIBase::onShowUI();
    playSound(ui::CommonEffect::COMMON_UI_OPEN_SOUND_RES);
    if (m_tabButtonList)
        BagPageCells::nameTabs(*m_tabButtonList, "bagTab");
    m_surroundings.attachTopBar(REG_UI_NAME);
    // The swipe listener lives only while the window is shown: onCloseUI drops it, and each
    // showing makes a new one. The current page is read at touch time and not when subscribing.
    m_swipeTouch = subscribe(scene::TouchEvent::TOUCH, [this](scene::Event& event) {
        if (auto* touch = dynamic_cast<scene::TouchEvent*>(&event))
            m_cells.onSwipeTouch(*touch, *this, m_scrNavBagItem.get(), m_currentBagScreenIndex);
    });
}

void BagUI::onCloseUI()
{
    m_swipeTouch.reset();
    // A gesture cut off by the close would otherwise leave its mark, and the first tap after
    // reopening could be taken for the end of a drag.
    m_cells.forgetTouches();
    ui::IconItemUIBase::onCloseUI();
}

void BagUI::closeBag()
{
    ui::KvUIManager::closeUI(REG_UI_NAME, false, true, false);
    playSound(ui::CommonEffect::COMMON_UI_CLOSE_SOUND_RES);
}

void BagUI::recoveryToInit()
{
    // The next account starts on the first page; its bag is emptied by the model's own clear.
    m_cells.forgetTouches();
    showScreen(0);
    if (m_tabButtonList)
        m_tabButtonList->setSelectedIndex(0);
}

void BagUI::destory()
{
    // These subscriptions call back into the window, so they go before the base class tears it
    // down.
    m_modelChanges.reset();
    m_listeners.clear();
    m_cells.dropListeners();
    m_swipeTouch.reset();
    ui::IconItemUIBase::destory();
}

void BagUI::regCondition()
{
    // One check serves all ten names registered below and tells them apart by `name`. It reads the
    // model at each call, so the answer follows the bag as it is then.
    const auto check = [this](const std::string& name, const base::JsonValue& value) -> ConditionResult {
        ConditionResult result(false, "");
        // Keeps two cases apart: no entry for the code gives nullopt, while an entry that has run
        // out gives 0.
        const auto have = [this](std::string_view code) -> std::optional<std::int32_t> {
            if (!m_model.hasEntry(code))
                return std::nullopt;
            return m_model.bagItemMap().find(code)->second;
        };
        // The failure text is looked up under the condition's own name, so each name needs its
        // entry in the "Condition" section.
        const auto fail = [&](std::span<const std::string> args = {}) {
            result.result = false;
            result.failDetail = conditionText(name, args);
            return result;
        };
        const auto pass = [&] {
            result.result = true;
            return result;
        };
        if (name == "bagSpaceLE" || name == "bagSpaceGE") {
            const double wanted = value.IsNumber() ? value.GetDouble() : 0;
            // The tenfold clear triples the space asked for, and only for bagSpaceGE: a wanted 4
            // becomes 12, and the failure text says 12 as well. A value that isn't a number counts
            // as 0.
            const bool tripled = name == "bagSpaceGE" && m_surroundings.isTenTimesClear();
            const double limit = tripled ? wanted * 3 : wanted;
            const double empty = m_model.emptyBagCount();
            if (name == "bagSpaceLE" ? empty <= limit : empty >= limit)
                return pass();
            const std::string shown = std::to_string(base::toInt32(std::trunc(limit)));
            return fail({&shown, 1});
        }
        if (value.IsObject()) {
            // Item code to count, in the object's own order.
            for (const auto& entry : value.GetObject()) {
                const std::string code = entry.name.GetString();
                const double count = entry.value.IsNumber() ? entry.value.GetDouble() : 0;
                const std::optional<std::int32_t> held = have(code);
                // With 3 wanted and 2 held this fails, and the text names the item and the 3. An
                // item not held fails even when the wanted count is 0.
                if (name == "hasMoreItems" && (!held || *held == 0 || *held < count)) {
                    const std::string args[] = {game::GameItemManager::getItemName(code),
                                                std::to_string(base::toInt32(count))};
                    return fail(args);
                }
                if (name == "hasMoreItemAny" && held && *held >= count)
                    return pass();
                if (name == "notHasMoreItems" && held && *held >= count)
                    return fail();
                if (name == "notHasMoreItemAny" && (!held || *held == 0 || *held <= count))
                    return pass();
            }
            // Reached with no entry having decided, so an empty object passes the two names about
            // all entries and fails the others.
            return name == "hasMoreItems" || name == "notHasMoreItems" ? pass() : fail();
        }
        if (value.IsArray()) {
            for (const auto& entry : value.GetArray()) {
                const std::optional<std::int32_t> held = have(entry.IsString() ? entry.GetString() : "");
                // An entry that has dropped to 0 counts as not held, the same as a missing one.
                const bool some = held && *held > 0;
                if (name == "hasItems" && !some)
                    return fail();
                if (name == "hasNoItems" && some)
                    return fail();
                if (name == "hasAnyItem" && some)
                    return pass();
                if (name == "hasNoAnyItem" && !some)
                    return pass();
            }
            // As with objects, an empty list passes hasItems and hasNoItems and fails the two
            // "Any" names.
            return name == "hasItems" || name == "hasNoItems" ? pass() : fail();
        }
        // A value of the wrong shape fails: neither an object nor a list leaves nothing to compare
        // with.
        return fail();
    };
    // A name added here also needs its branch in the check above; without one it would end in a
    // failure.
    for (const char* name : {"hasMoreItems", "hasMoreItemAny", "notHasMoreItems", "notHasMoreItemAny", "hasItems",
                             "hasNoItems", "hasAnyItem", "hasNoAnyItem", "bagSpaceLE", "bagSpaceGE"})
        game::ConditionManager::regConditionFunction(name, check);
}

} // namespace kv::items
