#include "items/sweep/ChestItemTipUI.h"

#include "base/JSONUtil.h"
#include "engine/core/JugglerManager.h"
#include "engine/sound/GameSoundManager.h"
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
#include "ui/effect/CommonEffect.h"
#include "ui/icon/GameItemEnums.h"
#include "ui/icon/IconItem.h"
#include "ui/icon/IconItemAnchorage.h"
#include "ui/kit/WindowKit.h"

namespace kv::items {

namespace {
constexpr std::string_view kUiList1 = "uiList_1";
}

ChestItemTipUI::ChestItemTipUI(net::GameClient* client)
    : ui::IconItemUIBase(LAYOUT)
    , m_client(client)
{
    member("itemAnchorage", m_itemAnchorage);
    member("txtItemName", m_txtItemName);
    member("txtItemRemark", m_txtItemRemark);
    member("pointCenterTop", m_pointCenterTop);
    member("pointBg", m_pointBg);
    member("pointCenterBottom", m_pointCenterBottom);
}

ChestItemTipUI::~ChestItemTipUI()
{
    ui::WindowKit::stopOnUiJuggler(m_tween);
    releaseBursts();
}

ui::KvUIBase::DisplayObjectPtr ChestItemTipUI::getOtherComponent(const ui::LayoutChild& child)
{
    if (child.name.starts_with("point"))
        return std::make_shared<scene::Sprite>();
    return ui::IconItemUIBase::getOtherComponent(child);
}

void ChestItemTipUI::onParseUIComponent(const ui::LayoutChild&, const DisplayObjectPtr& object)
{
    if (object)
        m_content->addChild(object);
}

void ChestItemTipUI::onConstructed()
{
    addChild(m_content);
    auto background = ui::WindowKit::image(UI_RES, "bg");
    background->setPivotX(background->width() / 2);
    background->setPivotY(background->height() / 2);
    m_content->addChildAt(background, 0);
    if (m_client)
        m_commands.push_back(m_client->on<net::messages::PlayerItemAddedNotify>(
            [this](const net::messages::PlayerItemAddedNotify& notify) { onItemAddedNotify(notify); }));
    if (m_txtItemRemark)
        m_txtItemRemark->setVisible(false);
    clearContent();
}

void ChestItemTipUI::onItemAddedNotify(const net::messages::PlayerItemAddedNotify& notify)
{
    if (!m_isShowUi || ui::GameItemFromType::isUnShowType(notify.fromType) ||
        notify.fromType != ui::GameItemFromType::FROM_CHEST)
        return;
    for (const ItemPtr& item : notify.itemsAdded)
        if (item)
            m_showingItems.push_back(item);
    showNextItemInfo();
}

void ChestItemTipUI::showItemAddTip(const ItemPtr& item)
{
    if (!item)
        return;
    m_showingItems.push_back(item);
    showNextItemInfo();
}

void ChestItemTipUI::showNextItemInfo()
{
    if (!m_itemInfo) {
        if (m_showingItems.empty()) {
            closeUI();
            return;
        }
        m_itemInfo = m_showingItems.front();
        m_showingItems.pop_front();
    }
    if (!stage())
        ui::KvUIManager::showUI(REG_UI_NAME, true, true, kUiList1);
    showItemInfo(m_itemInfo);
}

void ChestItemTipUI::clearContent()
{
    if (m_itemAnchorage)
        m_itemAnchorage->clearIcon(true);
    if (m_txtItemName)
        m_txtItemName->setText("");
}

void ChestItemTipUI::showItemInfo(const ItemPtr& item)
{
    if (!item)
        return;
    clearContent();
    const base::JsonValue* config = game::GameItemManager::getItemConfig(item->itemCode);
    if (!config)
        return;
    if (m_itemAnchorage)
        if (auto icon = game::GameItemManager::getGameItemIcon(item->itemCode, item))
            m_itemAnchorage->addIcon(icon);
    if (m_txtItemName)
        m_txtItemName->setText(base::JSONUtil::getStr(config, {"name"}));
}

void ChestItemTipUI::releaseBursts()
{
    for (std::shared_ptr<scene::DisplayObject>* burst : {&m_effectLight, &m_effectStar}) {
        if (*burst) {
            (*burst)->removeFromParent(true);
            burst->reset();
        }
    }
}

void ChestItemTipUI::onShowUI()
{
    ui::IconItemUIBase::onShowUI();
    engine::GameSoundManager::playEffectSound(ui::CommonEffect::COMMON_ACTMAP_PICK_CHEST);
    ui::WindowKit::stopOnUiJuggler(m_tween);
    releaseBursts();
    m_effectLight = ui::KvUIManager::showUIEffect(CHEST_LIGHT, 0, 0, this, 1, {}, m_pointBg.get());
    m_effectStar = ui::KvUIManager::showUIEffect(CHEST_STAR, 0, 0, this, 1, {}, m_pointCenterTop.get());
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
            closeUI();
            if (scene::Juggler* juggler = engine::JugglerManager::uiJuggler()) {
                std::weak_ptr<scene::DisplayObject> weak = weak_from_this();
                juggler->delayCall(
                    [weak] {
                        if (auto self = std::static_pointer_cast<ChestItemTipUI>(weak.lock()))
                            self->showNextItemInfo();
                    },
                    NEXT_DELAY);
            }
        });
}

void ChestItemTipUI::onCloseUI()
{
    ui::IconItemUIBase::onCloseUI();
    // Closed by any road (all windows closed, say): the item on display is done and its bursts go.
    m_itemInfo = nullptr;
    m_stageTouch = {};
    clearContent();
    releaseBursts();
}

void ChestItemTipUI::recoveryToInit()
{
    m_showingItems.clear();
    m_itemInfo = nullptr;
    m_stageTouch = {};
    m_isShowUi = true;
    clearContent();
    releaseBursts();
}

void ChestItemTipUI::closeUI()
{
    m_itemInfo = nullptr;
    m_stageTouch = {};
    if (stage())
        ui::KvUIManager::closeUI(REG_UI_NAME);
    clearContent();
    releaseBursts();
}

} // namespace kv::items
