/*
 * Builds the common part of a refreshing shop window and carries its paid refresh from the tap to
 * the request. The constructor binds layout names to fields, parsing gathers background pieces
 * into one sprite, and finishBackground flattens that sprite and starts the listeners. A refresh
 * passes a money check and a confirm box before a ShopRefreshRequest leaves through the
 * environment. The derived class supplies the shop type and the reaction to notifications.
 */
#include "shop/RefreshShopUI.h"

#include "game/GameContext.h"
#include "game/player/LocalPlayerManager.h"
#include "net/GameClient.h"
#include "net/messages/login/player.h"
#include "net/messages/shop/shop.h"
#include "scene/display/Sprite.h"
#include "shop/ShopEnvironment.h"
#include "shop/ShopRandomManager.h"
#include "ui/box/ConfirmBoxReturnInfo.h"
#include "ui/box/MessageManager.h"
#include "ui/controls/KvButton.h"
#include "ui/controls/KvImageButton.h"
#include "ui/controls/KvTextField.h"
#include "ui/font/GameFontManager.h"
#include "ui/layout/LayoutChild.h"
#include "ui/text/DiversityManager.h"

namespace kv::shop {

RefreshShopUI::RefreshShopUI(std::string_view layout, ShopManager& shops, ShopRandomManager& randomShops,
                             ShopEnvironment& environment)
    : KvUIBase(layout)
    , m_shops(shops)
    , m_randomShops(randomShops)
    , m_environment(environment)
    , m_flateenSprite(std::make_shared<scene::Sprite>())
{
    member("BG_txtName", m_title);
    member("text_diamond", m_textDiamond);
    member("bg_refreshRes", m_refreshRes);
    member("text_time", m_textTime);
    member("closebutton", m_closeButton);
    member("button_refresh", m_buttonRefresh);
}

void RefreshShopUI::onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object)
{
    // The match is anywhere in the name, so a child called BG_txtName is gathered as well.
    if (object && child.name.find("BG_") != std::string::npos)
        m_flateenSprite->addChild(object);
}

void RefreshShopUI::readyTexts(std::string_view section)
{
    for (auto* text : {m_title.get(), m_refreshRes.get()})
        if (text)
            text->setFontName(ui::GameFontManager::UI_FONT_NAME);
    if (m_buttonRefresh)
        m_buttonRefresh->setLabel(ui::DiversityManager::getString(section, "refresh"));
    if (m_refreshRes)
        m_refreshRes->setText(ui::DiversityManager::getString(section, "refreshRes"));
    if (m_textTime)
        m_textTime->setText("");
}

void RefreshShopUI::finishBackground()
{
    // Flattening works on the pieces gathered so far, so this has to run after the layout is
    // parsed.
    m_flateenSprite->flatten();
    m_flateenSprite->setTouchable(false);
    addChildAt(m_flateenSprite, 0);
    if (net::GameClient* client = game::GameContext::gameClient()) {
        // For the life of the window, shown or not: it is the client's cache of the shops' stock.
        m_lifeListeners.push_back(
            client->on<net::messages::ShopItemsCheckNotify>([this](const auto& n) { goodsNotify(n); }));
        m_lifeListeners.push_back(
            client->on<net::messages::PlayerCounterCheckNotify>([this](const auto&) { onPlayerCountCheckNotify(); }));
    }
}

void RefreshShopUI::onclickRefresh()
{
    const std::int32_t fee = m_randomShops.nextRefreshFee(refreshType());
    // The check comes before the question, so a player short of money is not asked to confirm.
    if (!game::LocalPlayerManager::checkPlayerMoney(fee, true))
        return;
    // The box may be answered after the window is gone; the weak pointer then fails to lock and
    // the answer is dropped.
    std::weak_ptr<scene::DisplayObject> self = shared_from_this();
    ui::MessageManager::showConfirmMessage(
        ui::DiversityManager::getString("shopUI", "refreshRes", std::vector<std::string>{std::to_string(fee)}), "",
        [self](ui::ConfirmBoxReturnInfo& answer) {
            if (auto window = std::dynamic_pointer_cast<RefreshShopUI>(self.lock()))
                window->RefreshRequset(answer.confirm);
        },
        {}, true);
}

void RefreshShopUI::RefreshRequset(bool confirm)
{
    if (!confirm)
        return;
    auto request = std::make_shared<net::messages::ShopRefreshRequest>();
    // The request names the shop type and carries no fee.
    request->shopType = static_cast<std::uint32_t>(refreshType());
    m_environment.send(request);
}

} // namespace kv::shop
