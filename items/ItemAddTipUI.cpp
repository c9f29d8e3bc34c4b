#include "items/ItemAddTipUI.h"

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

using base::JSONUtil;

namespace {
constexpr std::string_view kUiList1 = "uiList_1";
}

ItemAddTipUI::ItemAddTipUI(net::GameClient* client)
    : ui::IconItemUIBase(LAYOUT)
    , m_client(client)
{
    member("itemAnchorage", m_itemAnchorage);
    member("txtItemName", m_txtItemName);
    member("txtItemRemark", m_txtItemRemark);
    member("pointStar", m_pointStar);
}

ItemAddTipUI::~ItemAddTipUI() { ui::WindowKit::stopOnUiJuggler(m_tween); }

ui::KvUIBase::DisplayObjectPtr ItemAddTipUI::getOtherComponent(const ui::LayoutChild& child)
{
    if (child.childKind == ui::ChildKind::LocationPoint)
        return std::make_shared<scene::Sprite>();
    return ui::IconItemUIBase::getOtherComponent(child);
}

void ItemAddTipUI::onParseUIComponent(const ui::LayoutChild&, const DisplayObjectPtr& object)
{
    if (object)
        m_content->addChild(object);
}

void ItemAddTipUI::onConstructed()
{
    addChild(m_content);
    auto background = ui::WindowKit::image(UI_RES, "background");
    background->setPivotX(background->width() / 2);
    background->setPivotY(background->height() / 2);
    m_content->addChildAt(background, 0);
    if (m_client)
        m_commands.push_back(m_client->on<net::messages::PlayerItemAddedNotify>(
            [this](const net::messages::PlayerItemAddedNotify& notify) { onItemAddedNotify(notify); }));
    clearContent();
}

void ItemAddTipUI::onItemAddedNotify(const net::messages::PlayerItemAddedNotify& notify)
{
    if (ui::GameItemFromType::isUnShowType(notify.fromType) || notify.fromType != ui::GameItemFromType::FROM_ASSEMBLE)
        return;
    for (const ItemPtr& item : notify.itemsAdded)
        if (item)
            m_showingItems.push_back(item);
    showNextItemInfo();
}

void ItemAddTipUI::showItemAddTip(const ItemPtr& item)
{
    if (!item)
        return;
    m_showingItems.push_back(item);
    showNextItemInfo();
}

void ItemAddTipUI::showNextItemInfo()
{
    if (!stage())
        ui::KvUIManager::showUI(REG_UI_NAME, true, true, kUiList1);
    if (!m_itemInfo) {
        if (m_showingItems.empty()) {
            closeUI();
            return;
        }
        m_itemInfo = m_showingItems.front();
        m_showingItems.pop_front();
    }
    showItemInfo(m_itemInfo);
}

void ItemAddTipUI::clearContent()
{
    if (m_itemAnchorage)
        m_itemAnchorage->clearIcon(true);
    if (m_txtItemName)
        m_txtItemName->setText("");
    if (m_txtItemRemark)
        m_txtItemRemark->setText("");
}

void ItemAddTipUI::showItemInfo(const ItemPtr& item)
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
        m_txtItemName->setText(JSONUtil::getStr(config, {"name"}));
    if (!m_txtItemRemark)
        return;
    if (JSONUtil::getInt(config, {"type"}) == ui::GameItemType::EQUIPMENT) {
        std::string lines;
        const base::JsonValue* attrs = JSONUtil::getObject(config, {"properties", "baseAttr"});
        if (attrs && attrs->IsArray())
            for (const auto& entry : attrs->GetArray())
                lines += game::GameItemManager::getEquipmentAttrName(JSONUtil::getInt(&entry, {"attr"})) + ":" +
                         JSONUtil::getStr(&entry, {"value"}) + "\n";
        m_txtItemRemark->setText(lines);
    } else {
        m_txtItemRemark->setText(JSONUtil::getStr(config, {"remark"}));
    }
}

void ItemAddTipUI::onShowUI()
{
    ui::IconItemUIBase::onShowUI();
    ui::WindowKit::stopOnUiJuggler(m_tween);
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
            engine::GameSoundManager::playEffectSound(ui::CommonEffect::COMMON_ITEMADDTIP_BTN);
            closeUI();
            if (scene::Juggler* juggler = engine::JugglerManager::uiJuggler()) {
                std::weak_ptr<scene::DisplayObject> weak = weak_from_this();
                juggler->delayCall(
                    [weak] {
                        if (auto self = std::static_pointer_cast<ItemAddTipUI>(weak.lock()))
                            self->showNextItemInfo();
                    },
                    NEXT_DELAY);
            }
        });
}

void ItemAddTipUI::onCloseUI()
{
    ui::IconItemUIBase::onCloseUI();
    // Closed by any road (all windows closed, say), the item on display is done; the queue stays.
    m_itemInfo = nullptr;
    m_stageTouch = {};
    clearContent();
}

void ItemAddTipUI::recoveryToInit()
{
    m_showingItems.clear();
    m_itemInfo = nullptr;
    m_stageTouch = {};
    clearContent();
}

void ItemAddTipUI::closeUI()
{
    m_itemInfo = nullptr;
    m_stageTouch = {};
    ui::KvUIManager::closeUI(REG_UI_NAME);
    clearContent();
}

} // namespace kv::items
