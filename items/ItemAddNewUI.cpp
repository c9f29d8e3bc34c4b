/*
 * Queues gained items and presents them as a centred row of cards that pop in one after another.
 * Gains arrive through onItemAddedNotify, which leaves out what other screens present, or through
 * showItemAddTip, which queues an item unfiltered. showNextItemsInfo takes the next item,
 * addShowItemInfo builds its card, and the end of popIn calls showNextItemsInfo again until the
 * queue is empty or the row is full. m_isLoadingItems marks that chain as running, so new items
 * just join the queue. A tap closes the row, and after a delay the remaining items follow.
 */
#include "items/ItemAddNewUI.h"

#include <algorithm>
#include <cmath>

#include "base/JSONUtil.h"
#include "engine/core/JugglerManager.h"
#include "engine/sound/GameSoundManager.h"
#include "game/hero/HeroReveal.h"
#include "game/item/GameItemManager.h"
#include "items/AddItemInfoUI.h"
#include "items/GainChecks.h"
#include "kit/Button.h"
#include "net/GameClient.h"
#include "net/messages/bag/playerBag.h"
#include "net/messages/records/items.h"
#include "scene/animation/Juggler.h"
#include "scene/animation/Transitions.h"
#include "scene/animation/Tween.h"
#include "scene/display/Image.h"
#include "scene/display/Stage.h"
#include "scene/touch/TouchEvent.h"
#include "scene/touch/TouchPhase.h"
#include "scene_events/Event.h"
#include "ui/KvUIManager.h"
#include "ui/effect/CommonEffect.h"
#include "ui/icon/GameItemEnums.h"
#include "ui/icon/IconItem.h"
#include "ui/icon/IconItemAnchorage.h"
#include "ui/kit/AtlasChild.h"
#include "ui/kit/WindowKit.h"
#include "ui/text/DiversityManager.h"
#include "ui/tips/GameTipsUI.h"

namespace kv::items {

namespace {
constexpr std::string_view kUiList1 = "uiList_1";
}

// The checks are owned by the window, the client is only pointed to. Either may be null: without a
// client no gains are heard, without checks no item counts as a new weapon or soul.
ItemAddNewUI::ItemAddNewUI(net::GameClient* client, std::unique_ptr<GainChecks> checks)
    : ui::IconItemUIBase(LAYOUT)
    , m_client(client)
    , m_checks(std::move(checks))
{
    member("pointItems", m_pointItems);
    member("btnOK", m_btnOK);
    member("bg_ItemAddNew", m_bgItemAddNew);
    member("bg_ItemAddbg2", m_bgItemAddbg2);
}

// Takes a running tween off the UI juggler, which would otherwise go on animating a card of a
// window that is gone.
ItemAddNewUI::~ItemAddNewUI() { stopPopIn(); }

ui::KvUIBase::DisplayObjectPtr ItemAddNewUI::getOtherComponent(const ui::LayoutChild& child)
{
    if (auto made = ui::atlasChild(child, UI_RES))
        return made;
    return ui::IconItemUIBase::getOtherComponent(child);
}

void ItemAddNewUI::onConstructed()
{
    if (m_btnOK) {
        m_btnOK->setLabel(ui::DiversityManager::getString("ItemAddNewUI", "btnOK"));
        m_okTap = m_btnOK->subscribe(scene::Event::TRIGGERED, [this](scene::Event&) { closeAndGoOn(); });
    }
    if (m_client)
        m_commands.push_back(m_client->on<net::messages::PlayerItemAddedNotify>(
            [this](const net::messages::PlayerItemAddedNotify& notify) { onItemAddedNotify(notify); }));
}

// The battle window counts as soon as it has a parent, the loading window only while it reports
// itself shown.
bool ItemAddNewUI::battleScreenUp() const
{
    const auto battle = ui::KvUIManager::getRegedUIInstance(ui::WindowName::battleUI);
    const auto loading = ui::KvUIManager::getRegedUIInstance(ui::WindowName::battleLoadingUI);
    return (battle && battle->parent()) || (loading && loading->thisUiIsShow());
}

void ItemAddNewUI::onItemAddedNotify(const net::messages::PlayerItemAddedNotify& notify)
{
    using ui::GameItemFromType;
    if (GameItemFromType::isUnShowType(notify.fromType) || notify.fromType == GameItemFromType::FROM_CHEST ||
        notify.fromType == GameItemFromType::FROM_ASSEMBLE)
        return;
    // One flag for the whole notice: a single item presented elsewhere keeps all of the notice's
    // items out of the row. A potion gained together with a new weapon gets no card.
    bool shownElsewhere = false;
    for (const ItemPtr& item : notify.itemsAdded) {
        if (!item)
            continue;
        if (m_checks && (m_checks->checkIsNewWeapon(item->itemCode) || m_checks->checkIsNewSoul(item->itemCode))) {
            shownElsewhere = true;
            continue;
        }
        const base::JsonValue* config = game::GameItemManager::getItemConfig(item->itemCode);
        const std::int32_t type = base::JSONUtil::getInt(config, {"type"});
        if (type == ui::GameItemType::MERCENARY) {
            // Only a boolean true asks for the full reveal. With the property absent, false or of
            // another type, the hero is treated as an ordinary item and can get a card.
            const base::JsonValue* full = base::JSONUtil::getObject(config, {"properties", "isShowFullEff"});
            if (!full || !full->IsBool() || !full->GetBool())
                continue;
            engine::GameSoundManager::playEffectSound(ui::CommonEffect::COMMON_EQUIPBAGUI_NEWMERCENARY);
            auto revealWindow = ui::KvUIManager::getRegedUIInstance(ui::WindowName::mercenaryAddUI);
            auto* reveal = dynamic_cast<game::HeroReveal*>(revealWindow.get());
            // A reveal already on screen takes the hero into its list instead of being started
            // anew.
            if (reveal && reveal->isShow()) {
                reveal->addMerList(item->itemCode);
                shownElsewhere = true;
                continue;
            }
            // A hero is never revealed over a battle: the whole gain is dropped, as the battle's own screens
            // present what it gave.
            if (battleScreenUp())
                return;
            engine::GameSoundManager::playEffectSound(ui::CommonEffect::COMMON_EQUIPBAGUI_NEWMERCENARY);
            ui::KvUIManager::showUI(ui::WindowName::mercenaryAddUI, true, false, kUiList1);
            if (reveal)
                reveal->starShowMercenary(item->itemCode, false);
            shownElsewhere = true;
            continue;
        }
        if (type == ui::GameItemType::EQUIPMENT)
            shownElsewhere = true;
    }
    if (shownElsewhere)
        return;
    // Empty entries would stop the row early as if the queue had run dry.
    for (const ItemPtr& item : notify.itemsAdded)
        if (item)
            m_showingItems.push_back(item);
    // While closeOn is set or a chain is running, the items wait in the queue until a later
    // showNextItemsInfo call takes them.
    if (!closeOn && !m_isLoadingItems)
        showNextItemsInfo();
}

// Unlike the notice handler, this looks neither at the item's kind nor at closeOn.
void ItemAddNewUI::showItemAddTip(const ItemPtr& item)
{
    if (!item)
        return;
    m_showingItems.push_back(item);
    if (!m_isLoadingItems)
        showNextItemsInfo();
}

void ItemAddNewUI::showNextItemsInfo()
{
    // With a full row m_isLoadingItems stays true, so further gains only queue up. Closing the
    // window resets it through clearContent, and the delayed call then starts a new row.
    if (m_currItemCount >= maxShowCount)
        return;
    m_itemInfo = nullptr;
    while (!m_itemInfo && !m_showingItems.empty()) {
        m_itemInfo = m_showingItems.front();
        m_showingItems.pop_front();
    }
    if (m_itemInfo) {
        // Only the first card of a row has to open the window; later ones join it while it is on
        // the stage.
        if (!stage())
            ui::KvUIManager::showUI(REG_UI_NAME, true, true, kUiList1);
        m_isLoadingItems = true;
        addShowItemInfo(m_itemInfo);
        return;
    }
    // The queue is empty here. A row with cards stays open for the player to tap away, and as the
    // flag is cleared, a later gain adds its card to the same row.
    if (m_currItemCount == 0 && stage())
        closeUI();
    m_isLoadingItems = false;
}

void ItemAddNewUI::addShowItemInfo(const ItemPtr& item)
{
    engine::GameSoundManager::playEffectSound(ui::CommonEffect::COMMON_ITEMADDNEWUI_GAINGOODS);
    auto card = ui::KvUIBase::create<AddItemInfoUI>(item);
    card->setName("item" + std::to_string(m_cards.size()));
    if (card->itemAnchorage())
        m_iconAnchorList.push_back(card->itemAnchorage());
    m_cards.push_back(card);
    const double count = static_cast<double>(m_cards.size());
    // The backgrounds grow with the number of cards but never below the minimum width. Setting x
    // to minus half the width keeps each centred on 0.
    const double inner = std::max(count * CARD_SPACING, MIN_INNER_WIDTH);
    if (m_bgItemAddbg2) {
        m_bgItemAddbg2->setWidth(inner);
        m_bgItemAddbg2->setX(-inner / 2);
    }
    if (m_bgItemAddNew) {
        m_bgItemAddNew->setWidth(inner + OUTER_MARGIN);
        m_bgItemAddNew->setX(-(inner + OUTER_MARGIN) / 2);
    }
    if (m_pointItems)
        m_pointItems->addChild(card);
    // Counted before the pop-in starts, because its completion compares this number with
    // maxShowCount.
    ++m_currItemCount;
    layoutRow();
    popIn(card);
}

void ItemAddNewUI::layoutRow()
{
    const std::int32_t n = static_cast<std::int32_t>(m_cards.size());
    // Centres the row on 0. Three cards stand at -1, 0 and 1 spacings; for four, the start of -2
    // moves half a spacing right, giving -1.5, -0.5, 0.5 and 1.5.
    double first = n == 1 ? 0 : -std::floor(n / 2.0) * CARD_SPACING;
    if (n > 1 && n % 2 == 0)
        first += CARD_SPACING / 2;
    for (std::int32_t i = 0; i < n; ++i)
        m_cards[static_cast<std::size_t>(i)]->setX(first + i * CARD_SPACING);
}

void ItemAddNewUI::stopPopIn()
{
    if (!m_tween)
        return;
    // A card caught mid pop-in keeps its full size.
    if (!m_tween->isComplete())
        if (auto* card = dynamic_cast<scene::DisplayObject*>(m_tween->target().dispatcher())) {
            card->setScaleX(1);
            card->setScaleY(1);
        }
    ui::WindowKit::stopOnUiJuggler(m_tween);
    // m_tween itself stays set, so the reset to a null target is what lets go of the card.
    m_tween->reset(nullptr, 0, scene::Transitions::LINEAR);
}

void ItemAddNewUI::popIn(const std::shared_ptr<AddItemInfoUI>& card)
{
    card->setScaleX(0.1);
    card->setScaleY(0.1);
    // There is one tween for the window, so the previous card's must end before the field is
    // replaced.
    stopPopIn();
    m_tween = std::make_shared<scene::Tween>(card, POP_IN_TIME, scene::Transitions::EASE_OUT_BACK);
    m_tween->scaleTo(1);
    // The completion holds the window weakly: it neither keeps the window alive nor runs on a
    // destroyed one.
    std::weak_ptr<scene::DisplayObject> weak = weak_from_this();
    m_tween->setOnComplete([weak] {
        if (auto self = std::static_pointer_cast<ItemAddNewUI>(weak.lock()))
            self->showNextItemsInfo();
    });
    ui::WindowKit::startOnUiJuggler(m_tween);
}

void ItemAddNewUI::closeAndGoOn()
{
    // The tap on OK is also a touch of the stage: one close, one wait.
    if (!thisUiIsShow())
        return;
    closeUI();
    scene::Juggler* juggler = engine::JugglerManager::uiJuggler();
    // Without a juggler nothing resumes the queue here; the next gain does.
    if (!juggler)
        return;
    std::weak_ptr<scene::DisplayObject> weak = weak_from_this();
    juggler->delayCall(
        [weak] {
            if (auto self = std::static_pointer_cast<ItemAddNewUI>(weak.lock()))
                self->showNextItemsInfo();
        },
        NEXT_DELAY);
}

void ItemAddNewUI::closeUI() { ui::KvUIManager::closeUI(REG_UI_NAME); }

// The stage is reachable only once the window is on it, so the touch is subscribed on each showing
// and dropped on closing.
void ItemAddNewUI::onShowUI()
{
    ui::IconItemUIBase::onShowUI();
    if (auto* on = stage())
        m_stageTouch = on->subscribe(scene::TouchEvent::TOUCH, [this, on](scene::Event& event) {
            auto* touch = dynamic_cast<scene::TouchEvent*>(&event);
            if (touch && touch->getTouch(on, scene::TouchPhase::BEGAN))
                closeAndGoOn();
        });
}

// The waiting queue is left alone, as closeAndGoOn goes on with it after the delay.
void ItemAddNewUI::onCloseUI()
{
    ui::IconItemUIBase::onCloseUI();
    m_stageTouch = {};
    clearContent();
}

// Unlike closing, this also drops the items still waiting.
void ItemAddNewUI::recoveryToInit()
{
    m_stageTouch = {};
    clearContent();
    m_showingItems.clear();
    m_itemInfo = nullptr;
    closeOn = false;
}

void ItemAddNewUI::clearContent()
{
    // Comes first, so that no tween runs on a removed card and no completion starts the next item
    // during the clearing.
    stopPopIn();
    if (m_pointItems)
        m_pointItems->removeChildren(0, -1, true);
    m_cards.clear();
    m_iconAnchorList.clear();
    m_currItemCount = 0;
    m_isLoadingItems = false;
}

void ItemAddNewUI::onClickIcon(const IconPtr& icon, std::int32_t) { ui::GameTipsUI::showItemTips(icon); }

} // namespace kv::items
