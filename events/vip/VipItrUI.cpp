#include "events/vip/VipItrUI.h"

#include <cmath>
#include <numbers>

#include "engine/core/JugglerManager.h"
#include "events/vip/VipChargeResources.h"
#include "events/vip/VipEnvironment.h"
#include "events/vip/VipRules.h"
#include "game/GameContext.h"
#include "game/player/LocalPlayerManager.h"
#include "kit/ScrollText.h"
#include "net/GameClient.h"
#include "net/messages/records/player.h"
#include "net/messages/shop/vipCharge.h"
#include "scene/animation/Juggler.h"
#include "scene/display/Image.h"
#include "scene/touch/TouchEvent.h"
#include "scene_events/Event.h"
#include "ui/KvUIManager.h"
#include "ui/box/MessageManager.h"
#include "ui/common/CommonComponentManager.h"
#include "ui/controls/KvButton.h"
#include "ui/controls/KvTextField.h"
#include "ui/icon/IconItem.h"
#include "ui/icon/IconItemAnchorage.h"
#include "ui/icon/ItemIconKinds.h"
#include "ui/kit/AtlasChild.h"
#include "ui/kit/WindowKit.h"
#include "ui/text/DiversityManager.h"
#include "ui/texture/CommonAtlas.h"
#include "ui/tips/GameTipsUI.h"

namespace kv::events {

namespace {

std::string text(std::string_view key, std::span<const std::string> args = {})
{
    return ui::DiversityManager::getString(VIP_CHARGE_TEXTS, key, args);
}

// The marker: the configured effect, or the common red dot when the effect configuration has none.
std::shared_ptr<scene::DisplayObject> marker(ui::KvUIBase* page, scene::Sprite* at)
{
    std::shared_ptr<scene::DisplayObject> effect =
        ui::KvUIManager::showUIEffect(VipItrUI::VIP_EFFCODE, 0, 0, page, -1, {}, at);
    if (effect)
        return effect;
    auto dot = VipItrUI::redDot();
    if (at) {
        dot->setX(-dot->width() / 2);
        dot->setY(-dot->height() / 2);
        at->addChild(dot);
    }
    return dot;
}

void setShown(const std::shared_ptr<scene::DisplayObject>& object, bool shown)
{
    if (object)
        object->setVisible(shown);
}

} // namespace

std::shared_ptr<scene::DisplayObject> VipItrUI::redDot()
{
    if (auto dot = ui::CommonAtlas::getCommonImage("redPoint"))
        return dot;
    return std::make_shared<scene::Sprite>();
}

VipItrUI::VipItrUI(VipEnvironment& environment)
    : IconItemUIBase(LAYOUT)
    , m_environment(environment)
    , m_bg(std::make_shared<scene::Sprite>())
{
    member("txtVipGift", m_txtVipGift);
    member("txtVipGiftLimit", m_txtVipGiftLimit);
    member("txtMoney", m_txtMoney);
    member("txtReMoney", m_txtReMoney);
    member("txtBuyTime", m_txtBuyTime);
    member("deletLine", m_deletLine);
    member("leftImg", m_leftImg);
    member("rightImg", m_rightImg);
    member("leftRedPoint", m_leftRedPoint);
    member("rightRedPoint", m_rightRedPoint);
    member("buyRedPoint", m_buyRedPoint);
    member("bg_vipImagePoint", m_vipImagePoint);
    member("btnBuy", m_btnBuy);
}

VipItrUI::~VipItrUI() { *m_alive = false; }

ui::KvUIBase::DisplayObjectPtr VipItrUI::getOtherComponent(const ui::LayoutChild& child)
{
    if (auto made = ui::commonOrAtlasChild(child, VIP_CHARGE_UI_RES))
        return made;
    return IconItemUIBase::getOtherComponent(child);
}

void VipItrUI::onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object)
{
    // The page's frames lie behind the text and the gift as one flattened picture.
    if (object && (child.base == ui::LayoutBase::Scale9Image || child.base == ui::LayoutBase::Scale3Image))
        m_bg->addChild(object);
    IconItemUIBase::onParseUIComponent(child, object);
}

void VipItrUI::onConstructed()
{
    m_bg->flatten();
    m_bg->setTouchable(false);
    addChildAt(m_bg, 0);
    m_buyRedPointImg = redDot();
    if (m_buyRedPoint) {
        m_buyRedPoint->addChild(m_buyRedPointImg);
        m_buyRedPoint->setTouchable(false);
    }
    setShown(m_buyRedPointImg, false);
    for (const char* name : {"icon0", "icon1", "icon2"})
        if (auto* slot = find<ui::UIIconAnchorage>(name))
            m_iconAnchorList.push_back(std::static_pointer_cast<ui::UIIconAnchorage>(slot->shared_from_this()));
    m_scorllTxtDescribe = std::make_shared<kit::ScrollText>();
    m_scorllTxtDescribe->setIsHTML(true);
    m_scorllTxtDescribe->setFontSize(26);
    m_scorllTxtDescribe->setColor(0xE8D39E);
    m_scorllTxtDescribe->setWidth(456);
    m_scorllTxtDescribe->setHeight(328);
    m_scorllTxtDescribe->setX(-447);
    m_scorllTxtDescribe->setY(-10);
    addChild(m_scorllTxtDescribe);
    if (m_txtVipGiftLimit)
        m_txtVipGiftLimit->setText(text("giftLimt"));
    if (m_txtBuyTime)
        m_txtBuyTime->setText(text("buyTime"));
    for (const auto& arrow : {m_leftImg, m_rightImg})
        if (arrow)
            arrow->setRotation(std::numbers::pi / 2);
    if (m_deletLine)
        m_deletLine->setWidth(80);
    if (m_txtReMoney)
        m_txtReMoney->setColor(0x0068B0);
    const auto onEnded = [](const std::shared_ptr<scene::DisplayObject>& arrow, auto handler) {
        if (!arrow)
            return;
        arrow->addEventListener(scene::TouchEvent::TOUCH, [arrow = arrow.get(), handler](scene::Event& e) {
            auto* touch = dynamic_cast<scene::TouchEvent*>(&e);
            if (touch && touch->getTouch(arrow, scene::TouchPhase::ENDED))
                handler();
        });
    };
    onEnded(m_leftImg, [this] { onLeftHander(); });
    onEnded(m_rightImg, [this] { onRightHander(); });
    if (m_btnBuy)
        m_btnBuy->addEventListener(scene::Event::TRIGGERED, [this](scene::Event&) { onBuyHander(); });
}

std::int32_t VipItrUI::rows() const { return static_cast<std::int32_t>(VipRules::rowCount(m_vipInfoArr)); }

void VipItrUI::setInfo(const base::JsonValue* vipInfo, std::int32_t vipLevel)
{
    m_vipInfoArr = vipInfo;
    m_vipLevel = vipLevel;
    m_showVipLevel = std::max(1, std::min(vipLevel, std::max(rows(), 1)));
    changeUI();
}

void VipItrUI::changeUI()
{
    const std::int32_t shown = m_showVipLevel;
    const std::int32_t n = rows();
    setShown(m_leftImg, shown != 1);
    setShown(m_rightImg, shown != n);
    if (shown == 1)
        setShown(m_leftMarker, false);
    if (shown == n)
        setShown(m_rightMarker, false);
    if (m_vipImagePoint) {
        m_vipImagePoint->removeChildren(0, -1, true);
        if (auto picture = ui::CommonAtlas::getCommonImage("VIP" + std::to_string(shown)))
            m_vipImagePoint->addChild(picture);
    }
    if (m_txtVipGift)
        m_txtVipGift->setText(text("txtVipGift", std::vector<std::string>{std::to_string(shown)}));
    const base::JsonValue* row = VipRules::row(m_vipInfoArr, shown);
    if (m_scorllTxtDescribe) {
        m_scorllTxtDescribe->setText(base::JSONUtil::getStr(row, {"funIntro"}));
        m_scorllTxtDescribe->scrollToPosition(0, 0, 0);
    }
    m_giftMoney = VipRules::giftMoney(m_vipInfoArr, shown);
    if (m_txtMoney)
        m_txtMoney->setText(std::to_string(static_cast<std::int64_t>(m_giftMoney)));
    if (m_txtReMoney)
        m_txtReMoney->setText(std::to_string(static_cast<std::int64_t>(m_giftMoney) * 10));
    showGiftInfo();
    const bool onOffer = VipRules::giftOnOffer(m_vipInfoArr, shown);
    setShown(m_btnBuy, onOffer);
    setShown(m_txtBuyTime, !onOffer);
    setShown(m_buyRedPointImg, onOffer && m_vipLevel >= shown);
}

void VipItrUI::showGiftInfo()
{
    for (const SlotPtr& slot : m_iconAnchorList)
        slot->clearIcon(true);
    // Every item counts for the bag, however many the page has slots for; a level without a gift asks none.
    m_numGift = 0;
    std::size_t slot = 0;
    for (const auto& [code, count] : VipRules::giftItems(m_vipInfoArr, m_showVipLevel)) {
        auto icon = ui::getGameItemIcon(code, nullptr);
        if (!icon)
            continue;
        ++m_numGift;
        if (slot >= m_iconAnchorList.size())
            continue;
        icon->setItemCount(count);
        m_iconAnchorList[slot++]->addIcon(icon);
    }
}

bool VipItrUI::playVipEffect()
{
    if (m_leftMarker)
        return true;
    bool any = false;
    for (std::int32_t level = 1; level <= std::min(m_vipLevel, rows()) && !any; ++level)
        any = VipRules::giftOnOffer(m_vipInfoArr, level);
    if (!any)
        return false;
    m_leftMarker = marker(this, m_leftRedPoint.get());
    m_rightMarker = marker(this, m_rightRedPoint.get());
    m_rightMarker->setScaleX(-1);
    setShown(m_leftMarker, false);
    setShown(m_rightMarker, false);
    return true;
}

void VipItrUI::vipEffectDispose()
{
    for (auto* effect : {&m_leftMarker, &m_rightMarker}) {
        if (*effect) {
            (*effect)->removeFromParent();
            (*effect)->dispose();
        }
        effect->reset();
    }
}

void VipItrUI::setMarkers(std::int32_t shown)
{
    setShown(m_leftMarker, VipRules::leftMarker(m_vipInfoArr, m_vipLevel, shown));
    setShown(m_rightMarker, VipRules::rightMarker(m_vipInfoArr, m_vipLevel, shown));
}

bool VipItrUI::leftMarkerShown() const { return m_leftMarker && m_leftMarker->visible(); }
bool VipItrUI::rightMarkerShown() const { return m_rightMarker && m_rightMarker->visible(); }
bool VipItrUI::buyDotShown() const { return m_buyRedPointImg && m_buyRedPointImg->visible(); }

void VipItrUI::onLeftHander()
{
    if (m_showVipLevel <= 1)
        return;
    if (m_leftMarker)
        setMarkers(m_showVipLevel - 1);
    --m_showVipLevel;
    changeUI();
}

void VipItrUI::onRightHander()
{
    if (m_showVipLevel >= rows())
        return;
    if (m_leftMarker)
        setMarkers(m_showVipLevel + 1);
    ++m_showVipLevel;
    changeUI();
}

void VipItrUI::onBuyHander()
{
    const auto& player = game::LocalPlayerManager::localPlayerInfo();
    if (!player)
        return;
    if (m_vipLevel < m_showVipLevel) {
        ui::MessageManager::showLiteMessage(text("txtVipLevelLimit"));
        return;
    }
    if (m_giftMoney > player->money) {
        ui::MessageManager::showLiteMessage(text("needMoney"));
        return;
    }
    if (!m_environment.checkEmptyBagCount(m_numGift))
        return;
    auto request = std::make_shared<net::messages::PlayerVipChargeRequest>();
    request->vipLevel = static_cast<std::uint32_t>(m_showVipLevel);
    if (net::GameClient* client = game::GameContext::gameClient())
        client->sendNetComamnd(request);
    if (scene::Juggler* juggler = engine::JugglerManager::uiJuggler()) {
        juggler->delayCall(
            [this, alive = m_alive](auto&&...) {
                if (*alive)
                    changeUI();
            },
            REDRAW_DELAY);
        juggler->delayCall(
            [this, alive = m_alive](auto&&...) {
                if (*alive)
                    changeHeadChargeRedPoint();
            },
            HEAD_MARKER_DELAY);
    }
}

void VipItrUI::changeHeadChargeRedPoint()
{
    m_environment.setRechargeMarker(VipRules::anyFetchable(m_vipInfoArr, m_vipLevel));
}

void VipItrUI::onClickIcon(const IconPtr& icon, std::int32_t) { ui::GameTipsUI::showItemTips(icon); }

} // namespace kv::events
