/*
 * Draws the worn items, the first sixty cells of the bag in pages, the character's figures and the
 * title badges. onConstructed fills the screen and subscribes to the bag model, the titles and the
 * worn-item notification, and these subscriptions last while the screen is hidden; the swipe and
 * attribute ones live from onShowUI to onCloseUI. Changes arrive through onBagChange and
 * onEquipCheck, which redraw slots and ask for a delayed scan for possible upgrades. The player's
 * moves and sorting leave as requests through m_env, and the cells are redrawn when the bag model
 * reports a change.
 */
#include "items/equip/EquipBagUI.h"

#include <algorithm>
#include <any>
#include <cmath>

#include "base/Debugger.h"
#include "base/JSONUtil.h"
#include "base/Numbers.h"
#include "engine/core/JugglerManager.h"
#include "engine/sound/GameSoundManager.h"
#include "game/item/GameItemManager.h"
#include "game/misc/CharManager.h"
#include "game/player/ConditionManager.h"
#include "game/player/LocalPlayerManager.h"
#include "items/BagCells.h"
#include "items/BagUI.h"
#include "items/equip/AttrDetailUI.h"
#include "items/equip/EarnedTitles.h"
#include "items/equip/EquipBagSurroundings.h"
#include "items/equip/TitleBadge.h"
#include "items/equip/UpgradeScan.h"
#include "kit/KitEventType.h"
#include "kit/ScreenNavigator.h"
#include "kit/ScreenSlidingStackTransitionManager.h"
#include "kit/TabBar.h"
#include "net/GameClient.h"
#include "net/messages/bag/playerBag.h"
#include "net/messages/login/player.h"
#include "net/messages/records/equip.h"
#include "net/messages/records/items.h"
#include "net/messages/records/player.h"
#include "scene/animation/DelayedCall.h"
#include "scene/display/Image.h"
#include "scene/display/Sprite.h"
#include "scene/filters/ColorMatrixFilter.h"
#include "scene/textures/Texture.h"
#include "scene/touch/Touch.h"
#include "scene/touch/TouchEvent.h"
#include "scene/touch/TouchPhase.h"
#include "scene_events/Event.h"
#include "ui/KvUIManager.h"
#include "ui/box/ConfirmBoxReturnInfo.h"
#include "ui/box/MessageManager.h"
#include "ui/controls/KvButton.h"
#include "ui/controls/KvImageButton.h"
#include "ui/controls/KvTextField.h"
#include "ui/effect/CommonEffect.h"
#include "ui/font/GameFontManager.h"
#include "ui/icon/IconItem.h"
#include "ui/icon/IconItemAnchorage.h"
#include "ui/icon/IconSkill.h"
#include "ui/icon/ItemIconKinds.h"
#include "ui/kit/WindowKit.h"
#include "ui/layout/LayoutChild.h"
#include "ui/text/DiversityManager.h"
#include "ui/texture/CommonAtlas.h"
#include "ui/tips/GameTipsUI.h"
#include "ui/tips/TouchTipsManager.h"

namespace kv::items {

using base::JSONUtil;

namespace {

void playSound(std::string_view res) { engine::GameSoundManager::playEffectSound(res); }

std::string bagText(std::string_view key) { return ui::DiversityManager::getString("EquipBagUI", key); }

// The text fields may be null, so writes go through this check instead of repeating it at each
// call.
void setText(const std::shared_ptr<ui::KvTextField>& field, const std::string& text)
{
    if (field)
        field->setText(text);
}

} // namespace

// Ties the fields to layout children by name; filling them waits for onConstructed.
// m_flateenSprite is made here because onParseUIComponent puts children into it as they arrive.
EquipBagUI::EquipBagUI(EquipBagSurroundings& surroundings, net::GameClient* client, const game::BagModel& bag,
                       const EarnedTitles& titles)
    : ui::IconItemUIBase(LAYOUT)
    , m_env(surroundings)
    , m_client(client)
    , m_bag(bag)
    , m_titles(titles)
    , m_flateenSprite(std::make_shared<scene::Sprite>())
{
    member("scrNavBagItem", m_scrNavBagItem);
    member("TabButtonList", m_tabButtonList);
    // Layout names count from 1 and the arrays from 0, so page 0 is "bagItemSp1". showBagScreen
    // builds the same name to turn the page.
    for (std::size_t page = 0; page < m_bagScreenList.size(); ++page)
        member(std::string("bagItemSp") + std::to_string(page + 1), m_bagScreenList[page]);
    for (std::size_t i = 0; i < SLOTS.size(); ++i)
        member(SLOTS[i].second, m_slots[i]);
    for (std::size_t i = 0; i < BADGES; ++i) {
        member("successImage_" + std::to_string(i + 1), m_successImage[i]);
        member("successTouch_" + std::to_string(i + 1), m_successTouch[i]);
    }
    member("pointRoleBg", m_pointRoleBg);
    member("buttonBack", m_buttonBack);
    member("buttonSort", m_buttonSort);
    member("buttonDeatil", m_buttonDeatil);
    member("txtName", m_txtName);
    member("txtLevel", m_txtLevel);
    member("txtHp", m_txtHp);
    member("txtAttack", m_txtAttack);
    member("txtDefense", m_txtDefense);
    member("txt_Hpbg", m_txtHpbg);
    member("txt_Attackbg", m_txtAttackbg);
    member("txt_Defensebg", m_txtDefensebg);
}

EquipBagUI::~EquipBagUI()
{
    // scanAfterBurst is handed this screen along with the delayed call, so a call still waiting
    // must be stopped before the screen is gone.
    if (m_checkEquipUpgradeCaller)
        ui::WindowKit::stopOnUiJuggler(m_checkEquipUpgradeCaller);
    // The tip callbacks registered in onConstructed capture this screen; leaving them registered
    // would let them run on a destroyed object.
    if (m_buttonDeatil)
        ui::TouchTipsManager::unregTouchTips(m_buttonDeatil.get());
    for (const auto& touch : m_successTouch)
        if (touch)
            ui::TouchTipsManager::unregTouchTips(touch.get());
}

// Supplies the objects for two kinds of child and leaves the others to the base: placeholder image
// buttons, and location points, which become an Image when the name starts with "image" and
// otherwise a Sprite. A Sprite can take children, which the role background and the badge holders
// rely on.
ui::KvUIBase::DisplayObjectPtr EquipBagUI::getOtherComponent(const ui::LayoutChild& child)
{
    if (child.childKind == ui::ChildKind::Placeholder && child.base == ui::LayoutBase::ImageButton)
        return ui::WindowKit::childImageButton(UI_RES, child);
    if (child.childKind == ui::ChildKind::LocationPoint) {
        if (child.name.starts_with("image"))
            return std::make_shared<scene::Image>(ui::WindowKit::frame(UI_RES, ""));
        return std::make_shared<scene::Sprite>();
    }
    return IconItemUIBase::getOtherComponent(child);
}

void EquipBagUI::onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object)
{
    IconItemUIBase::onParseUIComponent(child, object);
    if (!object)
        return;
    // A first collection of the slots met while parsing; showBagScreen later replaces the list
    // with the worn slots and the cells of the page shown.
    if (auto slot = std::dynamic_pointer_cast<ui::IconItemAnchorage>(object))
        m_iconAnchorList.push_back(slot);
    // Gathers the backgrounds and fixed captions into the sprite that onConstructed flattens. The
    // underscore in "txt_" matters: "txt_Hpbg" matches and is flattened, while "txtHp", whose
    // figure changes, stays outside.
    const bool scaled = child.base == ui::LayoutBase::Scale9Image || child.base == ui::LayoutBase::Scale3Image;
    if ((scaled && child.name.find("BG_") != std::string::npos) || child.name == "starImg" || child.name == "HPImg" ||
        child.name == "damageImg" || child.name == "defenseImg" || child.name.find("txt_") != std::string::npos)
        m_flateenSprite->addChild(object);
}

// The order of the steps matters: captions before flattening, cells before anything that indexes
// them, the first titles before the earned ones. The subscriptions to the bag, the titles and the
// worn items come after the parts their handlers use.
void EquipBagUI::onConstructed()
{
    setName(std::string(REG_UI_NAME));
    // Starts with an empty callback; checkAndPromptEquipUpgrade passes it to scanAfterBurst when a
    // scan is wanted.
    m_checkEquipUpgradeCaller = std::make_shared<scene::DelayedCall>([] {}, PROMPT_DELAY);
    // These three captions are children of the flattened sprite, so their text is set before
    // flatten() is called below.
    setText(m_txtHpbg, ui::DiversityManager::getString("EquipmentAttribute", "170"));
    setText(m_txtAttackbg, ui::DiversityManager::getString("EquipmentAttribute", "140"));
    setText(m_txtDefensebg, ui::DiversityManager::getString("EquipmentAttribute", "150"));
    if (m_buttonSort)
        m_buttonSort->setLabel(ui::DiversityManager::getString("Condition", "buttonSort"));
    if (m_buttonDeatil)
        m_buttonDeatil->setLabel(bagText("buttonDeatil"));
    if (m_txtName)
        m_txtName->setFontName(ui::GameFontManager::UI_FONT_NAME);
    // Made even when m_pointRoleBg is null, because refreshShow writes to it without a check.
    m_roleBgImage = std::make_shared<scene::Image>(ui::WindowKit::frame(UI_RES, ""));
    m_roleBgImage->setTouchable(false);
    if (m_pointRoleBg)
        m_pointRoleBg->addChild(m_roleBgImage);
    for (std::size_t i = 0; i < SLOTS.size(); ++i) {
        const auto& [kind, name] = SLOTS[i];
        const auto& slot = m_slots[i];
        if (!slot)
            continue;
        slot->setUserData(kind);
        slot->setAutoShowAnchorageBg(true);
        // Here a worn item is dragged out to be taken off: the layout's lock is for the equipment screen.
        slot->setLockDrag(false);
        // The map takes in no null slot, which is why the loops over it elsewhere use the slot
        // without a check.
        m_equipIconAnchorageMap[kind] = slot;
        m_defaultImages.nameKind(kind, name);
    }
    if (m_scrNavBagItem)
        m_bagSpScreenTransition = std::make_unique<kit::ScreenSlidingStackTransitionManager>(
            *m_scrNavBagItem, engine::JugglerManager::uiJuggler());
    // Creates the cells that refreshSlot and openCells index, so it has to come first.
    buildSlots();
    // What the bag held before the screen was made, then every change.
    for (std::int32_t i = 0; i < BAG_SIZE; ++i)
        refreshSlot(i);
    openCells();
    m_bagChanges = m_bag.subscribe([this](const game::BagModel::Change& change) { onBagChange(change); });
    if (m_tabButtonList)
        BagPageCells::nameTabs(*m_tabButtonList, "equipBagTab");
    clickPageButton(0);
    // Done before CHANGE is listened to below, so making the screen does not play the click sound.
    if (m_tabButtonList)
        m_tabButtonList->setSelectedIndex(0);
    for (const auto& field : {m_txtHp, m_txtAttack, m_txtDefense, m_txtHpbg, m_txtAttackbg, m_txtDefensebg})
        if (field)
            field->setTouchable(false);
    if (m_buttonBack)
        m_listeners.push_back(m_buttonBack->subscribe(scene::Event::TRIGGERED, [this](scene::Event&) { closeUI(); }));
    if (m_buttonSort)
        m_listeners.push_back(
            m_buttonSort->subscribe(scene::Event::TRIGGERED, [this](scene::Event&) { onClickSort(); }));
    if (m_tabButtonList)
        m_listeners.push_back(m_tabButtonList->subscribe(kit::KitEventType::CHANGE, [this](scene::Event&) {
            playSound(ui::CommonEffect::COMMON_CLICK_SOUND_RES);
            clickPageButton(m_tabButtonList->selectedIndex());
        }));
    if (m_buttonDeatil) {
        // The text comes from a callback, so the tip can show the player's figures of the moment
        // rather than those at registration.
        ui::TouchTipsManager::regTouchTips(
            m_buttonDeatil, "", [this] { return deatilTips(); }, scene::Point{120, 0});
        // The attribute button stands beside the detail button: the layout has no child for it.
        m_attrButton = std::make_shared<DetailAttrButtonUI>();
        m_attrButton->setName("attrButton");
        // The attribute button's origin is its centre, so its pivot is added to keep a gap of 10.
        // For a detail button at x 100 with width 60 and a pivot of 20, x is 100 + 60 + 10 + 20 =
        // 190 and the left edge lies at 170.
        m_attrButton->setX(m_buttonDeatil->x() + m_buttonDeatil->width() + 10 + m_attrButton->pivotX());
        m_attrButton->setY(m_buttonDeatil->y() + m_buttonDeatil->height() / 2);
        addChild(m_attrButton);
        // Reacts when the touch on the button ends, not when it begins, so one press toggles the
        // panel once.
        m_attrTouch = m_attrButton->subscribe(scene::TouchEvent::TOUCH, [this](scene::Event& event) {
            if (auto* touch = dynamic_cast<scene::TouchEvent*>(&event);
                touch && touch->getTouch(m_attrButton.get(), scene::TouchPhase::ENDED))
                onTouchAttrDetail();
        });
    }
    m_flateenSprite->setTouchable(false);
    m_flateenSprite->flatten();
    // Index 0 puts the flattened backgrounds behind the slots and the changing figures.
    addChildAt(m_flateenSprite, 0);
    // Six badges share the panel's width; they stand over their touch areas and let the touches through.
    for (const auto& holder : m_successImage)
        if (holder) {
            holder->setScaleX(BADGE_SCALE);
            holder->setScaleY(BADGE_SCALE);
            holder->setTouchable(false);
            addChild(holder);
        }
    // Puts up the first title of each line; the earned titles are laid over that by the next call,
    // so the two cannot be swapped.
    initSuccessImage();
    refreshSuccess(m_titles.earned());
    // The player leaving empties the titles: the screen starts again for the next account.
    m_titleReports = m_titles.subscribe([this](std::span<const std::int32_t> doneIds, bool cleared) {
        if (cleared)
            recoveryToInit();
        else
            refreshSuccess({doneIds.begin(), doneIds.end()});
    });
    // The worn items from the making on, shown or not, behind the equipment model's own listener.
    if (m_client)
        m_equipCheck = m_client->on<net::messages::PlayerEquipCheckNotify>(
            [this](const net::messages::PlayerEquipCheckNotify& notify) { onEquipCheck(notify.equips); });
    for (std::int32_t i = 0; i < BADGES; ++i)
        if (const auto& touch = m_successTouch[static_cast<std::size_t>(i)]) {
            // Positions are counted from 1 in touchtips and from 0 in this loop, hence i + 1. The
            // index is captured by value because the callback outlives the loop.
            ui::TouchTipsManager::regTouchTips(
                touch, "", [this, i] { return touchtips(i + 1); }, scene::Point{0, -90});
            // A tap (not a held read of the tip) opens the title panel.
            m_listeners.push_back(touch->subscribe(scene::Event::TRIGGERED, [](scene::Event&) {
                ui::KvUIManager::centerShowUI(ui::WindowName::SucessUI, true);
            }));
        }
}

void EquipBagUI::buildSlots()
{
    // Hands m_cells the ways back into this screen: turning a page, asking whether a cell is open,
    // and reporting a tap on a locked one. The open test reads m_openedCells when it is called, so
    // cells opened later count without a rebuild.
    m_cells.setPager([this](std::int32_t page) { clickPageButton(page); }, m_tabButtonList.get());
    m_cells.build(
        m_bagScreenList, m_scrNavBagItem != nullptr, [this](std::int32_t index) { return index < m_openedCells; },
        [this](std::int32_t index) { onLockedSlotTap(index); });
}

void EquipBagUI::onShowUI()
{
    IconItemUIBase::onShowUI();
    if (m_tabButtonList)
        BagPageCells::nameTabs(*m_tabButtonList, "equipBagTab");
    m_swipeTouch = subscribe(scene::TouchEvent::TOUCH, [this](scene::Event& event) {
        if (auto* touch = dynamic_cast<scene::TouchEvent*>(&event))
            m_cells.onSwipeTouch(*touch, *this, m_scrNavBagItem.get(), m_currentBagScreenIndex);
    });
    // Listens only while the screen is shown; the refreshShow that follows catches up on what
    // changed while it was hidden.
    if (m_client)
        m_attrCheck = m_client->on<net::messages::PlayerAttributeCheckNotify>([this](const auto&) { refreshShow(); });
    refreshShow();
    m_env.attachTopBar(REG_UI_NAME);
}

void EquipBagUI::onCloseUI()
{
    m_swipeTouch.reset();
    m_attrCheck.reset();
    // A touch still under way at closing must not carry over into the next showing.
    m_cells.forgetTouches();
    IconItemUIBase::onCloseUI();
}

// Brings the screen back to its state before any account's data, without rebuilding it. It runs
// when the titles report that they were cleared.
void EquipBagUI::recoveryToInit()
{
    // The next account starts with nothing worn and its own name; its bag is emptied by the model's own clear.
    for (const auto& [kind, slot] : m_equipIconAnchorageMap)
        slot->clearIcon(true);
    m_defaultImages.clear();
    // The badges start again from each line's first title.
    for (const auto& holder : m_successImage)
        if (holder) {
            // Both the filter and the old picture have to go, because initSuccessImage adds a
            // picture and sets a filter only for some rows.
            holder->setFilter(nullptr);
            holder->removeChildren(0, -1, true);
        }
    // Old tip texts are wiped before initSuccessImage writes those of the first titles; a position
    // without such a row would otherwise keep the last account's text.
    m_successTouStringArray = {};
    initSuccessImage();
    // Makes the next refreshShow load the role background and the name again.
    m_refreshed = false;
    m_cells.forgetTouches();
    for (const auto& field : {m_txtName, m_txtLevel, m_txtHp, m_txtAttack, m_txtDefense})
        setText(field, "");
    if (m_attrButton)
        m_attrButton->setSelected(false);
    // The page is turned before the tab is set, so a CHANGE event from the tab bar finds page 0
    // already current and showBagScreen returns at once.
    clickPageButton(0);
    if (m_tabButtonList)
        m_tabButtonList->setSelectedIndex(0);
}

// Drops the subscriptions before the base tears the screen down, since their handlers capture this
// and reach into its slots and fields.
void EquipBagUI::destory()
{
    m_bagChanges.reset();
    m_titleReports.reset();
    m_equipCheck.reset();
    m_listeners.clear();
    m_cells.dropListeners();
    m_swipeTouch.reset();
    m_attrTouch.reset();
    m_attrCheck.reset();
    IconItemUIBase::destory();
}

void EquipBagUI::refreshShow()
{
    // Without a player the fields stay as they are and m_refreshed stays false, so a later call
    // still does the first-time part.
    const auto& info = game::LocalPlayerManager::localPlayerInfo();
    if (!info)
        return;
    // The background and the name are loaded once per account, the figures below on each call. A
    // sex of 1 selects "bgboy" and any other value "bggir".
    if (!m_refreshed) {
        m_roleBgImage->setTexture(ui::WindowKit::frame(UI_RES, info->sex == 1 ? "bgboy" : "bggir"));
        m_roleBgImage->readjustSize();
        setText(m_txtName, info->playerName);
        m_refreshed = true;
    }
    setText(m_txtLevel, std::to_string(info->level));
    setText(m_txtHp, std::to_string(info->hp));
    // The attack field shows the minimum damage, not a range.
    setText(m_txtAttack, std::to_string(info->minDamage));
    setText(m_txtDefense, std::to_string(info->defense));
}

void EquipBagUI::clickPageButton(std::int32_t page) { showBagScreen(page); }

void EquipBagUI::showBagScreen(std::int32_t page)
{
    // Numbers outside the pages are ignored, and a repeated click on the current tab does no work.
    if (page < 0 || page >= PAGE_COUNT || page == m_currentBagScreenIndex)
        return;
    m_currentBagScreenIndex = page;
    if (m_scrNavBagItem)
        m_scrNavBagItem->showScreen("bagItemSp" + std::to_string(page + 1));
    // Rebuilt on each turn so that it holds the worn slots and the cells of the shown page alone;
    // getElementPoint uses it to tell whether a cell is on view. With a PAGE_SIZE of 12, page 2
    // adds cells 24 to 35.
    m_iconAnchorList.clear();
    for (const auto& slot : m_slots)
        if (slot)
            m_iconAnchorList.push_back(slot);
    m_iconAnchorList.insert(m_iconAnchorList.end(), m_cells.cells().begin() + page * PAGE_SIZE,
                            m_cells.cells().begin() + (page + 1) * PAGE_SIZE);
}

void EquipBagUI::swipe(const scene::Point& from, const scene::Point& to)
{
    m_cells.swipe(m_currentBagScreenIndex, from, to);
}

void EquipBagUI::onLockedSlotTap(std::int32_t bagIndex)
{
    // Passes the model's enabled count and not m_openedCells, which can be higher after the server
    // sent a smaller count.
    askToOpenBagCells(m_env, m_bag.enabledBagCount(), bagIndex, BAG_SIZE);
}

void EquipBagUI::onClickSort()
{
    playSound(ui::CommonEffect::COMMON_CLICK_SOUND_RES);
    // Nothing is reordered here; the cells change when the bag model reports the new content to
    // onBagChange.
    m_env.send(std::make_shared<net::messages::PlayerBagSortRequest>());
}

void EquipBagUI::closeUI()
{
    // Uses shared_from_this, so the screen has to be owned by a shared_ptr.
    ui::KvUIManager::closeUI(std::static_pointer_cast<ui::KvUIBase>(shared_from_this()), false, true, false);
    playSound(ui::CommonEffect::COMMON_UI_CLOSE_SOUND_RES);
    // The attribute panel is a separate window that would stay open on its own; the button is set
    // back with it so the two agree at the next showing.
    ui::KvUIManager::closeUI(AttrDetailUI::REG_UI_NAME, false, false, false);
    if (m_attrButton)
        m_attrButton->setSelected(false);
}

void EquipBagUI::onTouchAttrDetail()
{
    if (!m_attrButton)
        return;
    // The button's selected state decides the direction: selected closes the panel, otherwise it
    // is shown, moved to its place and given its text. The state flips afterwards, so the test
    // sees the old value.
    if (m_attrButton->selected()) {
        ui::KvUIManager::closeUI(AttrDetailUI::REG_UI_NAME, false, false, false);
    } else if (auto panel =
                   std::dynamic_pointer_cast<AttrDetailUI>(ui::KvUIManager::showUI(AttrDetailUI::REG_UI_NAME))) {
        panel->setX(ATTR_X);
        panel->setY(ATTR_Y);
        panel->setAttrText();
    }
    m_attrButton->setSelected(!m_attrButton->selected());
}

// Tells a worn slot from a bag cell by pointer. The result is -1 for a bag cell and for null, as
// the map holds no null slot, and callers test for >= 0.
std::int32_t EquipBagUI::kindOf(const ui::UIIconAnchorage* slot) const
{
    for (const auto& [kind, equip] : m_equipIconAnchorageMap)
        if (equip.get() == slot)
            return kind;
    return -1;
}

void EquipBagUI::onIconDragStart(const IconPtr&)
{
    // A drag never turns a page.
    m_cells.stopSwipe();
}

void EquipBagUI::onIconDragIn(const IconPtr& icon, KvIconUIBase* fromUI, const SlotPtr& toSlot)
{
    IconItemUIBase::onIconDragIn(icon, fromUI, toSlot);
    if (!icon)
        return;
    // The two indexes sort out the drop. Cell to cell sends a move request; an icon from a worn
    // slot is taken off, wherever it lands. A bag icon dropped outside the cells matches neither
    // case and sends nothing from here.
    const std::int32_t from = m_cells.indexOf(icon->parentIconAnchorage());
    const std::int32_t to = toSlot ? m_cells.indexOf(toSlot.get()) : -1;
    if (from >= 0 && to >= 0) {
        auto request = std::make_shared<net::messages::PlayerBagItemMoveRequest>();
        request->formIndex = static_cast<std::uint32_t>(from);
        request->toIndex = static_cast<std::uint32_t>(to);
        m_env.send(request);
        return;
    }
    if (const std::int32_t kind = kindOf(icon->parentIconAnchorage()); kind >= 0)
        m_env.unloadEquipByKind(kind);
}

void EquipBagUI::onClickIcon(const IconPtr& icon, std::int32_t)
{
    auto item = std::dynamic_pointer_cast<ui::IconItem>(icon);
    if (!item)
        return;
    auto tips = ui::GameTipsUI::showCentred();
    const bool worn = kindOf(item->parentIconAnchorage()) >= 0;
    // Tested before the worn case, so a mercenary item gets the fight flag even if it sits in a
    // worn slot. A worn item opens its tip without the click sound.
    if (std::dynamic_pointer_cast<ui::MercenaryItem>(item)) {
        playSound(ui::CommonEffect::COMMON_EQUIPBAGUI_CLICKGOODS);
        if (tips)
            tips->showTips(item, true, ui::GameTipsUI::FIGHT_CONTROL_FLAG, 0);
    } else if (worn) {
        if (tips)
            tips->showTips(item, true, 0, 0);
    } else {
        playSound(ui::CommonEffect::COMMON_EQUIPBAGUI_CLICKGOODS);
        if (tips)
            tips->showTips(item, false, 0, 0);
    }
}

// --- contents ----------------------------------------------------------------------------------------------------

// The screen shows the bag's first sixty cells; the cells past them are the bag screen's only.
void EquipBagUI::onBagChange(const game::BagModel::Change& change)
{
    // The model covers more cells than this screen has, so higher numbers are dropped before they
    // can index past m_cells.
    for (const std::int32_t index : change.cells)
        if (index < BAG_SIZE)
            refreshSlot(index);
    // The one place that locks cells again. It comes before the capacity branch, so a change
    // carrying both starts from 0 and opens the cells anew.
    if (change.cleared) {
        m_openedCells = 0;
        for (std::int32_t i = 0; i < BAG_SIZE; ++i) {
            refreshSlot(i);
            m_cells.cells()[static_cast<std::size_t>(i)]->setIsDisabled(true);
        }
    }
    if (change.capacity)
        openCells();
    // A scan is worth asking for only when cell contents changed; a new capacity alone adds no
    // material.
    if (!change.cells.empty())
        checkAndPromptEquipUpgrade(false);
}

// Opens the bag's open cells; a smaller count locks nothing again (only the emptied bag is locked).
void EquipBagUI::openCells()
{
    const std::int32_t open = std::min(m_bag.enabledBagCount(), BAG_SIZE);
    // Starts where the last opening ended: with 12 open and a model count of 24, cells 12 to 23
    // are enabled. A later count of 18 leaves the loop without a turn and m_openedCells at 24.
    for (std::int32_t i = m_openedCells; i < open; ++i)
        m_cells.cells()[static_cast<std::size_t>(i)]->setIsDisabled(false);
    m_openedCells = std::max(m_openedCells, open);
}

// Redraws one cell from the model, so calling it again for an unchanged cell does no harm. The
// index must lie within the built cells, which the callers ensure.
void EquipBagUI::refreshSlot(std::int32_t bagIndex)
{
    const auto& slot = m_cells.cells()[static_cast<std::size_t>(bagIndex)];
    auto icon = bagCellIcon(m_bag, bagIndex);
    if (!icon) {
        slot->clearIcon(true);
        return;
    }
    slot->addIcon(icon);
    // Only equipment icons carry an upgrade prompt, and it is refreshed once the icon is in its
    // slot.
    if (auto equip = std::dynamic_pointer_cast<ui::EquipIconItem>(icon))
        equip->refreshEquipUpPrompt();
}

void EquipBagUI::onEquipCheck(const EquipList& equips)
{
    // Touches only the kinds named in the notification; a slot that is not mentioned keeps its
    // icon. An entry without item info empties its slot, and a kind with no slot on this screen is
    // skipped.
    for (const auto& equip : equips) {
        if (!equip)
            continue;
        const auto found = m_equipIconAnchorageMap.find(static_cast<std::int32_t>(equip->equipKind));
        if (found == m_equipIconAnchorageMap.end())
            continue;
        if (!equip->itemInfo) {
            found->second->clearIcon(true);
            continue;
        }
        if (auto icon = game::GameItemManager::getGameItemIcon(equip->itemInfo->itemCode, equip->itemInfo, true))
            found->second->addIcon(icon);
    }
    // Has to follow the loop, since an outline is placed or removed according to whether its slot
    // now holds an icon.
    checkAndSetDefaultImage();
    checkAndPromptEquipUpgrade(false);
}

void EquipBagUI::checkAndSetDefaultImage()
{
    // The limit of 1 means that a frame one unit wide or less counts as no picture, and the slot
    // then gets no outline.
    m_defaultImages.refresh(
        *this, m_equipIconAnchorageMap, [](std::string_view name) { return ui::WindowKit::frame(UI_RES, name); }, 1);
}

scene::DisplayObject* EquipBagUI::defaultEquipImg(std::int32_t kind) const { return m_defaultImages.image(kind); }

void EquipBagUI::checkAndPromptEquipUpgrade(bool checkNow)
{
    // Cleared at once even when the scan is put off, so m_isLevelup reads false until the scan has
    // run.
    m_isLevelup = false;
    if (!checkNow) {
        // Bag and worn-item changes take this path with a delay; the scan itself is the code
        // below, run when checkNow is true.
        scanAfterBurst(m_checkEquipUpgradeCaller, *this, PROMPT_DELAY);
        return;
    }
    ++m_promptScans;
    m_promptedKinds.clear();
    bool rankUp = false, levelUp = false;
    for (const auto& [kind, slot] : m_equipIconAnchorageMap) {
        auto icon = std::dynamic_pointer_cast<ui::EquipIconItem>(slot->uiIcon());
        if (!icon)
            continue;
        const base::JsonValue* config = icon->itemConfig();
        const std::int32_t rule = JSONUtil::getInt(config, {"properties", "upgradeAssRuleId"}, 0);
        // Ranking up is tested first and ends the turn, so an item that could do both counts for
        // rankUp alone. Without a rule in its config the item is asked about with rule 0.
        if (m_env.assembleRuleCanbe(rule, icon->itemCode())) {
            rankUp = true;
            m_promptedKinds.insert(kind);
            if (!icon->subIconImage())
                icon->setSubIcon(ui::CommonAtlas::getCommonImage("levelup"));
            continue;
        }
        // Takes off the prompt of an earlier scan before the level test, so an item whose
        // materials were spent loses its mark.
        icon->clearSubIcon();
        // An item of level 9 with a maxLevel of 10 is marked once the bag's materials reach 5. At
        // level 10, or with no maxLevel in the config, it is not.
        if (icon->equipLevel() < JSONUtil::getInt(config, {"properties", "maxLevel"}, 0) &&
            materialsReach(m_bag, JSONUtil::getObject(config, {"properties", "upgradeItems"}), 5)) {
            levelUp = true;
            m_promptedKinds.insert(kind);
            icon->setSubIcon(ui::CommonAtlas::getCommonImage("levelup"));
        }
    }
    m_isLevelup = !m_promptedKinds.empty();
    // Sent after each scan, also with two false values, so the role button can drop a prompt that
    // no longer holds.
    m_env.refreshRole(rankUp, levelUp);
}

ui::IconItem* EquipBagUI::getIconItemByBagIndex(std::uint32_t bagIndex) const
{
    if (bagIndex >= static_cast<std::uint32_t>(BAG_SIZE))
        return nullptr;
    // An empty cell has no icon, and dynamic_cast turns null into null, so callers need one check
    // for both an empty cell and a foreign icon.
    return dynamic_cast<ui::IconItem*>(m_cells.cells()[bagIndex]->uiIcon().get());
}

void EquipBagUI::useItemAtIndex(std::int32_t bagIndex)
{
    if (bagIndex < 0 || bagIndex >= BAG_SIZE) {
        base::Debugger::log("EquipBagUI: no cell " + std::to_string(bagIndex) + " to use");
        return;
    }
    // An empty cell is passed over silently, unlike an index outside the grid, which is logged.
    if (ui::IconItem* icon = getIconItemByBagIndex(static_cast<std::uint32_t>(bagIndex)))
        game::GameItemManager::useItem(bagIndex, icon->itemCode());
}

void EquipBagUI::useItemByItemCode(std::string_view itemCode)
{
    // Stops at the first matching cell in bag order, so one call uses one item even when several
    // cells hold the code.
    for (std::uint32_t i = 0; i < BAG_SIZE; ++i)
        if (ui::IconItem* icon = getIconItemByBagIndex(i); icon && icon->itemCode() == itemCode)
            return useItemAtIndex(static_cast<std::int32_t>(i));
}

void EquipBagUI::useItemByItemId(std::string_view itemId)
{
    for (std::uint32_t i = 0; i < BAG_SIZE; ++i)
        if (ui::IconItem* icon = getIconItemByBagIndex(i); icon && icon->itemId() == itemId)
            return useItemAtIndex(static_cast<std::int32_t>(i));
}

ui::IconItemAnchorage* EquipBagUI::getEquipIconAnchor(std::int32_t kind) const
{
    const auto found = m_equipIconAnchorageMap.find(kind);
    return found == m_equipIconAnchorageMap.end() ? nullptr : found->second.get();
}

std::vector<std::shared_ptr<ui::IconItem>> EquipBagUI::getAllItemIcons(std::string_view itemCode,
                                                                       bool needMaxLevel) const
{
    // Read once from the item's config, as every match has the same code; without a maxLevel there
    // it is 0.
    const std::int32_t maxLevel =
        JSONUtil::getInt(game::GameItemManager::getItemConfig(itemCode), {"properties", "maxLevel"}, 0);
    std::vector<std::shared_ptr<ui::IconItem>> found;
    for (const auto& [kind, slot] : m_equipIconAnchorageMap) {
        auto icon = std::dynamic_pointer_cast<ui::IconItem>(slot->uiIcon());
        if (!icon || icon->itemCode() != itemCode)
            continue;
        auto equip = std::dynamic_pointer_cast<ui::EquipIconItem>(icon);
        // With needMaxLevel, a worn icon must be equipment at the top level. The bag loop below is
        // wider: an icon that is no equipment has no level to compare and is taken as well.
        if (!needMaxLevel || (equip && equip->equipLevel() == maxLevel))
            found.push_back(icon);
    }
    for (const auto& slot : m_cells.cells()) {
        auto icon = std::dynamic_pointer_cast<ui::IconItem>(slot->uiIcon());
        if (!icon || icon->itemCode() != itemCode)
            continue;
        auto equip = std::dynamic_pointer_cast<ui::EquipIconItem>(icon);
        if (!needMaxLevel || !equip || equip->equipLevel() == maxLevel)
            found.push_back(icon);
    }
    return found;
}

std::shared_ptr<ui::IconItem> EquipBagUI::getEquipedOrBagItemIcon(std::string_view itemCode, bool needMaxLevel) const
{
    const std::int32_t maxLevel =
        JSONUtil::getInt(game::GameItemManager::getItemConfig(itemCode), {"properties", "maxLevel"}, 0);
    // Worn items come first, so a worn copy wins over one in the bag. The bag part looks through
    // the bag screen's slots, not this screen's cells, and is left out when that screen is not
    // found.
    for (const auto& [kind, slot] : m_equipIconAnchorageMap) {
        auto icon = std::dynamic_pointer_cast<ui::IconItem>(slot->uiIcon());
        auto equip = std::dynamic_pointer_cast<ui::EquipIconItem>(icon);
        if (icon && icon->itemCode() == itemCode && (!needMaxLevel || (equip && equip->equipLevel() == maxLevel)))
            return icon;
    }
    if (BagUI* bag = BagUI::find())
        for (const auto& slot : bag->bagIconAnchorList()) {
            auto icon = std::dynamic_pointer_cast<ui::IconItem>(slot->uiIcon());
            auto equip = std::dynamic_pointer_cast<ui::EquipIconItem>(icon);
            if (icon && icon->itemCode() == itemCode && (!needMaxLevel || !equip || equip->equipLevel() == maxLevel))
                return icon;
        }
    return nullptr;
}

std::optional<scene::Point> EquipBagUI::getElementPoint(std::string_view targetName, scene::Point* resultPoint)
{
    // The base's own targets take precedence; only a name it cannot place is looked up as an item
    // code.
    if (auto point = IconItemUIBase::getElementPoint(targetName, resultPoint))
        return point;
    const auto found = m_bag.bagItemAnchorageMap().find(targetName);
    if (found == m_bag.bagItemAnchorageMap().end())
        return std::nullopt;
    // The first cell of the code that this screen shows.
    const auto shown =
        std::find_if(found->second.begin(), found->second.end(), [](std::int32_t index) { return index < BAG_SIZE; });
    if (shown == found->second.end())
        return std::nullopt;
    const auto& slot = m_cells.cells()[static_cast<std::size_t>(*shown)];
    // Stands for a cell that exists but lies on a page not shown. The caller still gets a point,
    // far off the screen, whereas an unknown code gives nullopt.
    scene::Point point{-1000, -1000};
    // Takes the middle of the cell and converts it through global coordinates, because the cell
    // sits inside a page and the result must be in this screen's own space.
    if (std::find(m_iconAnchorList.begin(), m_iconAnchorList.end(), slot) != m_iconAnchorList.end())
        point = globalToLocal(slot->localToGlobal(scene::Point{slot->width() / 2, slot->height() / 2}));
    if (resultPoint)
        *resultPoint = point;
    return point;
}

// --- the attribute tooltip and the badges ------------------------------------------------------------------------

std::string EquipBagUI::deatilTips() const
{
    const auto& info = game::LocalPlayerManager::localPlayerInfo();
    if (!info)
        return {};
    const std::pair<std::string_view, std::int32_t> lines[] = {{"HP", info->hpAddRate},
                                                               {"AttackUP", info->maxAttackAddRate},
                                                               {"AttackDown", info->damageReduceRate},
                                                               {"hit", info->hit},
                                                               {"dodge", info->dodge},
                                                               {"crit", info->crit},
                                                               {"wilful", info->tough},
                                                               {"speed", info->firstSpeed},
                                                               {"blood", info->reduceHpRate},
                                                               {"counterattack", info->hitBackRate}};
    std::string text;
    for (const auto& [key, value] : lines) {
        // Five of the ten figures are percentages: an hpAddRate of 15 is written as "15%", a hit
        // of 15 as "15".
        const bool rate =
            key == "HP" || key == "AttackUP" || key == "AttackDown" || key == "blood" || key == "counterattack";
        text += bagText(key) + "：" + std::to_string(value) + (rate ? "%\n" : "\n");
    }
    return text;
}

std::string EquipBagUI::touchtips(std::int32_t index) const
{
    if (index < 1 || index > BADGES)
        return {};
    // The texts are stored under the position itself, counted from 1, while m_successImage is
    // counted from 0.
    const std::string& text = m_successTouStringArray[static_cast<std::size_t>(index)];
    // The tip is markup: the filled-in names and variables are escaped.
    return text.empty() ? std::string() : game::CharManager::getSwitchMarkup(text);
}

scene::Sprite* EquipBagUI::badgeHolder(std::int32_t position) const
{
    // Positions run from 1 to BADGES, and position 1 is holder 0. A row without a coverFlag reads
    // as 0 and gets null, which callers take as a sign to skip it.
    if (position < 1 || position > BADGES)
        return nullptr;
    return m_successImage[static_cast<std::size_t>(position - 1)].get();
}

ui::KvUIBase::DisplayObjectPtr EquipBagUI::refreshSuccessIcon(const base::JsonValue& row) const
{
    return titleBadge(row, UI_RES);
}

void EquipBagUI::initSuccessImage()
{
    for (const base::JsonValue* row : m_env.rows()) {
        // Picks the rows of coverLevel 1, the first title of each line; a row lacking the field
        // reads as 0 and is passed over.
        if (!row || JSONUtil::getInt(row, {"coverLevel"}, 0) != 1)
            continue;
        const std::int32_t position = JSONUtil::getInt(row, {"coverFlag"}, 0);
        scene::Sprite* holder = badgeHolder(position);
        if (!holder)
            continue;
        holder->addChild(refreshSuccessIcon(*row));
        m_successTouStringArray[static_cast<std::size_t>(position)] = JSONUtil::getStr(row, {"detail"});
        // A saturation of -1 takes the colour out of the badge. The filter sits on the holder, not
        // the picture, so swapping the picture alone would leave the new one grey.
        if (!titleDisabled(row)) {
            auto grey = std::make_shared<scene::ColorMatrixFilter>();
            grey->adjustSaturation(-1);
            holder->setFilter(grey);
            grey->cache();
        }
    }
}

void EquipBagUI::refreshSuccess(const std::vector<std::int32_t>& dataArray)
{
    // The first pass resolves the ids and sets the tip texts, the second swaps the pictures. Ids
    // without a row are dropped in the first pass, so the second needs no null check.
    std::vector<const base::JsonValue*> rows;
    for (const std::int32_t id : dataArray) {
        const base::JsonValue* row = m_env.row(id);
        if (!row)
            continue;
        rows.push_back(row);
        const std::int32_t position = JSONUtil::getInt(row, {"coverFlag"}, 0);
        if (position >= 1 && position <= BADGES)
            m_successTouStringArray[static_cast<std::size_t>(position)] = JSONUtil::getStr(row, {"detail"});
    }
    for (const base::JsonValue* row : rows) {
        scene::Sprite* holder = badgeHolder(JSONUtil::getInt(row, {"coverFlag"}, 0));
        // A row with a titleIndex of 1 changes the tip text only; the picture and filter put there
        // by initSuccessImage stay.
        if (!holder || JSONUtil::getInt(row, {"titleIndex"}, 0) == 1)
            continue;
        holder->setFilter(nullptr);
        // The old picture goes before the new one is added, so badges do not pile up. If two
        // reported rows share position 3, the later one is what remains.
        holder->removeChildren(0, -1, true);
        holder->addChild(refreshSuccessIcon(*row));
    }
}

} // namespace kv::items
