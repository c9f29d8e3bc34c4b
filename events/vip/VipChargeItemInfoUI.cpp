#include "events/vip/VipChargeItemInfoUI.h"

#include "events/vip/VipChargeResources.h"
#include "events/vip/VipEnvironment.h"
#include "events/vip/VipRules.h"
#include "game/GameContext.h"
#include "game/player/DynamicVars.h"
#include "game/player/LocalPlayerManager.h"
#include "kit/Scale9Image.h"
#include "net/messages/records/player.h"
#include "platform/ValueText.h"
#include "scene/display/Image.h"
#include "ui/KvUIBase.h"
#include "ui/MemberTable.h"
#include "ui/box/MessageManager.h"
#include "ui/common/CommonComponentManager.h"
#include "ui/controls/KvTextField.h"
#include "ui/kit/WindowKit.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/layout/Placeholders.h"
#include "ui/text/DiversityManager.h"

namespace kv::events {

namespace {

std::string text(std::string_view key, std::span<const std::string> args = {})
{
    return ui::DiversityManager::getString(VIP_CHARGE_TEXTS, key, args);
}

} // namespace

VipChargeItemInfoUI::VipChargeItemInfoUI(VipEnvironment& environment)
    : m_environment(environment)
{
    m_data.SetObject();
    ui::MemberTable members;
    members.add("giftImg", m_giftImg);
    members.add("actImg", m_actImg);
    members.add("txtProduct", m_txtProduct);
    members.add("txtMoney", m_txtMoney);
    members.add("txtGift", m_txtGift);
    members.add("bgImg", m_bgImg);
    if (ui::LayoutDefPtr layout = ui::LayoutLibrary::find(LAYOUT))
        ui::KvUIBase::parseUISprite(layout.get(), *this, &members, [](const ui::LayoutChild& child) {
            return child.base == ui::LayoutBase::Image ? std::static_pointer_cast<scene::DisplayObject>(
                                                             ui::WindowKit::childImage(VIP_CHARGE_UI_RES, child))
                                                       : nullptr;
        });
    if (m_actImg)
        m_actImg->setVisible(false);
}

void VipChargeItemInfoUI::setUiData(const rapidjson::Value& record)
{
    m_data.copyFrom(record);
    m_hasData = true;
    m_actType = base::JSONUtil::getInt(&m_data, {"actType"});
    if (m_actImg) {
        m_actImg->setVisible(m_actType != 0);
        if (m_actType != 0)
            if (auto tag = ui::WindowKit::frame(VIP_CHARGE_UI_RES, m_actType == 1 ? "img_favorable" : "img_recommend"))
                m_actImg->setTexture(tag);
    }
    if (m_giftImg)
        if (auto picture =
                ui::WindowKit::frame(VIP_CHARGE_UI_RES, "co_" + base::JSONUtil::getStr(&m_data, {"iconRank"})))
            m_giftImg->setTexture(picture);
    const std::string coin = base::JSONUtil::getStr(&m_data, {"coin"});
    const std::string price = base::JSONUtil::getStr(&m_data, {"price"});
    if (m_txtProduct)
        m_txtProduct->setText(coin + text("coinNum"));
    const std::string sign = text("price");
    if (m_txtMoney)
        m_txtMoney->setText(sign == "$" ? "$" + price : price + sign);
    m_price = base::JSONUtil::parseNumber(price, std::numeric_limits<double>::quiet_NaN());
    // Named by its price, so a player's script finds the tile.
    setName("product_" + platform::toText(m_price));
    m_money = base::JSONUtil::parseNumber(coin, std::numeric_limits<double>::quiet_NaN());
    refreshDescribe();
}

bool VipChargeItemInfoUI::isMonthCard() const { return m_actType == VipRules::MONTH_CARD; }

const std::string& VipChargeItemInfoUI::describeText() const
{
    static const std::string none;
    return m_txtGift ? m_txtGift->text() : none;
}

void VipChargeItemInfoUI::refreshDescribe()
{
    if (!m_hasData)
        return;
    std::string describe;
    if (isMonthCard()) {
        const auto& player = game::LocalPlayerManager::localPlayerInfo();
        if (!player)
            return;
        describe = VipRules::monthCardDescribe(m_data, static_cast<std::int32_t>(player->monthCardDays));
    } else {
        const std::int32_t times =
            game::DynamicVarManager::playerVar().getIntVar(std::string("$payTimes") + platform::toText(m_price), 0);
        describe = VipRules::describe(m_data, times);
    }
    if (m_txtGift)
        m_txtGift->setText(describe);
}

void VipChargeItemInfoUI::setIsTouchDown(bool value)
{
    if (value != isTouchDown())
        KvListBarBase::setIsTouchDown(value);
    refreshBG();
}

void VipChargeItemInfoUI::setIsSelected(bool value)
{
    if (value != isSelected()) {
        KvListBarBase::setIsSelected(value);
        if (value)
            onChargeHander();
    }
    refreshBG();
}

void VipChargeItemInfoUI::refreshBG()
{
    if (!m_bgImg)
        return;
    if (auto textures = ui::CommonComponentManager::getScale9Textures(isSelected() || isTouchDown() ? "9s_8" : "9s_3"))
        m_bgImg->setTextures(textures);
}

void VipChargeItemInfoUI::onChargeHander()
{
    const auto& player = game::LocalPlayerManager::localPlayerInfo();
    if (isMonthCard() && player && static_cast<std::int32_t>(player->monthCardDays) >= MONTH_CARD_DAYS_LEFT) {
        ui::MessageManager::showLiteMessage(
            text("monthCardDayGE", std::vector<std::string>{std::to_string(MONTH_CARD_DAYS_LEFT)}));
        setIsSelected(false);
        return;
    }
    ui::MessageManager::showConfirmMessage(
        text("sureCharge"), "", [this](ui::ConfirmBoxReturnInfo& info) { charge(info.confirm); }, {}, true, false);
}

void VipChargeItemInfoUI::charge(bool confirm)
{
    const auto& player = game::LocalPlayerManager::localPlayerInfo();
    if (confirm && player) {
        VipOrder order;
        order.price = m_price;
        order.money = m_money;
        order.gameServer = game::GameContext::loginServerSid();
        order.tradeId = makeTradeId();
        order.roleId = player->accountId;
        order.billTitle = VipRules::billTitle(m_price);
        m_environment.pay(order);
    }
    setIsSelected(false);
}

std::string VipChargeItemInfoUI::makeTradeId()
{
    const auto& player = game::LocalPlayerManager::localPlayerInfo();
    return VipRules::makeTradeId(game::GameContext::loginServerSid(), player ? player->accountId : std::string(),
                                 m_environment.nowMs(), m_environment.random());
}

} // namespace kv::events
