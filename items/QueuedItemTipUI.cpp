/*
 * Runs the tip as a loop around two members: m_itemInfo, the item on display, and m_showingItems,
 * those waiting. The notification handler and showItemAddTip both append to the queue and call
 * showNextItemInfo, which takes the next item only when none is on display. Once on the stage,
 * onShowUI starts the pop-in and listens for the tap, which closes the tip and schedules
 * showNextItemInfo again. Closing ends in endItem, which drops the shown item but keeps the queue.
 */
#include "items/QueuedItemTipUI.h"

#include "engine/core/JugglerManager.h"
#include "game/item/GameItemManager.h"
#include "net/GameClient.h"
#include "net/messages/bag/playerBag.h"
#include "net/messages/records/items.h"
#include "scene/animation/Juggler.h"
#include "scene/animation/Transitions.h"
#include "scene/animation/Tween.h"
#include "scene/display/Image.h"
#include "scene/display/Stage.h"
#include "scene/text/TextField.h"
#include "scene/touch/TouchEvent.h"
#include "scene/touch/TouchPhase.h"
#include "ui/KvUIManager.h"
#include "ui/controls/KvSTLTextField.h"
#include "ui/icon/IconItem.h"
#include "ui/icon/IconItemAnchorage.h"
#include "ui/kit/WindowKit.h"
#include "ui/layout/LayoutChild.h"

namespace kv::items {

namespace {
constexpr std::string_view kTipList = "uiList_1";
}

// The registered name, atlas and background are kept as views, so the characters behind them must
// outlive the tip. A null client is accepted and means no notification is subscribed.
QueuedItemTipUI::QueuedItemTipUI(std::string_view layout, std::string_view regName, std::string_view uiRes,
                                 std::string_view background, net::GameClient* client)
    : ui::IconItemUIBase(layout)
    , m_regName(regName)
    , m_uiRes(uiRes)
    , m_background(background)
    , m_client(client)
{
    member("itemAnchorage", m_itemAnchorage);
    member("txtItemName", m_txtItemName);
    member("txtItemRemark", m_txtItemRemark);
}

QueuedItemTipUI::~QueuedItemTipUI() { ui::WindowKit::stopOnUiJuggler(m_tween); }

ui::KvUIBase::DisplayObjectPtr QueuedItemTipUI::getOtherComponent(const ui::LayoutChild& child)
{
    if (child.childKind == ui::ChildKind::LocationPoint)
        return std::make_shared<scene::Sprite>();
    return ui::IconItemUIBase::getOtherComponent(child);
}

void QueuedItemTipUI::onParseUIComponent(const ui::LayoutChild&, const DisplayObjectPtr& object)
{
    // Parts go into m_content, not onto the tip itself, so that the pop-in scales them together
    // with the background.
    if (object)
        m_content->addChild(object);
}

void QueuedItemTipUI::onConstructed()
{
    addChild(m_content);
    auto background = ui::WindowKit::image(m_uiRes, m_background);
    // With the pivot in the middle, a background 300 wide reaches 150 to either side of its
    // position.
    background->setPivotX(background->width() / 2);
    background->setPivotY(background->height() / 2);
    m_content->addChildAt(background, 0);
    if (m_client)
        m_commands.push_back(m_client->on<net::messages::PlayerItemAddedNotify>(
            [this](const net::messages::PlayerItemAddedNotify& notify) { onItemAddedNotify(notify); }));
    clearContent();
}

void QueuedItemTipUI::onItemAddedNotify(const net::messages::PlayerItemAddedNotify& notify)
{
    if (!takes(notify))
        return;
    for (const ItemPtr& item : notify.itemsAdded)
        if (item)
            m_showingItems.push_back(item);
    showNextItemInfo();
}

void QueuedItemTipUI::showItemAddTip(const ItemPtr& item)
{
    if (!item)
        return;
    m_showingItems.push_back(item);
    showNextItemInfo();
}

void QueuedItemTipUI::showNextItemInfo()
{
    // An item on display stays and is drawn again. With A and B queued, A is taken and B waits; if
    // C arrives then, A is redrawn and the queue holds B, C.
    if (!m_itemInfo) {
        if (m_showingItems.empty()) {
            closeUI();
            return;
        }
        m_itemInfo = m_showingItems.front();
        m_showingItems.pop_front();
    }
    if (!stage())
        ui::KvUIManager::showUI(m_regName, true, true, kTipList);
    showItemInfo(m_itemInfo);
}

void QueuedItemTipUI::clearContent()
{
    if (m_itemAnchorage)
        m_itemAnchorage->clearIcon(true);
    if (m_txtItemName)
        m_txtItemName->setText("");
    if (m_txtItemRemark)
        m_txtItemRemark->setText("");
}

void QueuedItemTipUI::showItemInfo(const ItemPtr& item)
{
    if (!item)
        return;
    // Clearing comes before the config lookup, so an item code without a config leaves an empty
    // tip, not the previous item's icon and text.
    clearContent();
    const base::JsonValue* config = game::GameItemManager::getItemConfig(item->itemCode);
    if (!config)
        return;
    if (m_itemAnchorage)
        if (auto icon = game::GameItemManager::getGameItemIcon(item->itemCode, item))
            m_itemAnchorage->addIcon(icon);
    if (m_txtItemName)
        m_txtItemName->setText(base::JSONUtil::getStr(config, {"name"}));
    describe(*config);
}

void QueuedItemTipUI::onShowUI()
{
    ui::IconItemUIBase::onShowUI();
    // A tween left from an earlier showing would go on driving the same m_content, so it is
    // stopped before the scale is set back to 0.2.
    ui::WindowKit::stopOnUiJuggler(m_tween);
    onPopIn();
    m_content->setScaleX(0.2);
    m_content->setScaleY(0.2);
    m_tween = std::make_shared<scene::Tween>(m_content, POP_IN_TIME, scene::Transitions::EASE_OUT_BOUNCE);
    m_tween->scaleTo(1);
    ui::WindowKit::startOnUiJuggler(m_tween);
    if (auto* on = stage())
        m_stageTouch = on->subscribe(scene::TouchEvent::TOUCH, [this, on](scene::Event& event) {
            auto* touch = dynamic_cast<scene::TouchEvent*>(&event);
            if (!touch || !touch->getTouch(on, scene::TouchPhase::ENDED))
                return;
            onTap();
            closeUI();
            if (scene::Juggler* juggler = engine::JugglerManager::uiJuggler()) {
                std::weak_ptr<scene::DisplayObject> weak = weak_from_this();
                juggler->delayCall(
                    [weak] {
                        // The call holds the tip weakly, so a tip destroyed within the delay is
                        // left alone. If another item came on display meanwhile, it is only
                        // redrawn.
                        if (auto self = std::static_pointer_cast<QueuedItemTipUI>(weak.lock()))
                            self->showNextItemInfo();
                    },
                    NEXT_DELAY);
            }
        });
}

// The item on display is done, by whatever road; the queue stays.
void QueuedItemTipUI::endItem()
{
    // m_itemInfo is already null when onItemDone runs. The hook also runs when the queue is found
    // empty, so an override must bear calls with no item shown.
    m_itemInfo = nullptr;
    m_stageTouch = {};
    clearContent();
    onItemDone();
}

void QueuedItemTipUI::onCloseUI()
{
    ui::IconItemUIBase::onCloseUI();
    // Closed by any road (all windows closed, say).
    endItem();
}

void QueuedItemTipUI::recoveryToInit()
{
    m_showingItems.clear();
    endItem();
}

void QueuedItemTipUI::closeUI()
{
    m_itemInfo = nullptr;
    m_stageTouch = {};
    if (stage())
        ui::KvUIManager::closeUI(m_regName);
    endItem();
}

} // namespace kv::items
