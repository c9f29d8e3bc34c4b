/*
 * Owns the shop models and the refreshing shops' stock, feeds the models from the config tables
 * and wires the windows to them. Tables arrive through callbacks given to the dispatch, while
 * install() only queues an init step; that step subscribes the stock to the client and then
 * creates the windows. The remaining methods are mostly the environment handed to the manager and
 * the windows. They look up the current client, bag or top bar on each call and do without it when
 * there is none.
 */
#include "app/ShopSetup.h"

#include "app/ConfigDispatch.h"
#include "app/PubSetup.h"
#include "app/SetupKit.h"
#include "events/vip/VipChargeUI.h"
#include "game/GameContext.h"
#include "game/RunContext.h"
#include "game/item/BagModel.h"
#include "hud/HudServices.h"
#include "hud/right/RightShowUI.h"
#include "hud/top/CommonTopSprite.h"
#include "items/BagCells.h"
#include "net/GameClient.h"
#include "platform/Log.h"
#include "shop/CoinToDiamondUI.h"
#include "shop/ExchangeRecordBarUI.h"
#include "shop/IntegralShopItemUI.h"
#include "shop/ShopManager.h"
#include "shop/ShopRandomItemUI.h"
#include "shop/ShopRandomManager.h"
#include "shop/ShopRandomUI.h"
#include "shop/ShopStock.h"
#include "shop/integralShop.h"
#include "ui/KvUIManager.h"
#include "ui/WindowName.h"

namespace kv::app {

// m_shops is built first and receives this object as its environment while the later members do
// not exist yet.
ShopSetup::ShopSetup()
    : m_shops(std::make_unique<shop::ShopManager>(*this))
    , m_randomShops(std::make_unique<shop::ShopRandomManager>())
    , m_stock(std::make_unique<shop::ShopStock>())
{
}

// Defaulted here because the header only forward-declares the types the unique_ptrs delete, and
// deleting needs them complete.
ShopSetup::~ShopSetup() = default;

void ShopSetup::registerTables(ConfigDispatch& dispatch)
{
    // The callbacks capture this object, so it must still exist whenever the dispatch delivers a
    // table.
    dispatch.registerTable("config/store.inf", [this](const rapidjson::Value* table) { m_shops->initStore(table); });
    dispatch.registerTable("config/shopConfig.inf",
                           [this](const rapidjson::Value* table) { m_randomShops->initConfig(table); });
}

std::vector<std::string> ShopSetup::preloadList()
{
    return PreloadList()
        .layouts({shop::ShopRandomUI::LAYOUT, shop::ShopRandomItemUI::LAYOUT, shop::integralShop::LAYOUT,
                  shop::IntegralShopItemUI::LAYOUT, shop::CoinToDiamondUI::LAYOUT, shop::ExchangeRecordBarUI::LAYOUT})
        .atlases({shop::ShopRandomUI::UI_RES, shop::integralShop::UI_RES, shop::CoinToDiamondUI::UI_RES});
}

void ShopSetup::install()
{
    game::GameContext::addInitStep("ShopSetup.installWindows", [this] { installWindows(); });
}

// Cleared in place, not replaced: the refreshing shop window was created with this very stock
// object.
void ShopSetup::leaveWorld() { m_stock->clear(); }

void ShopSetup::installWindows()
{
    // Heard before the windows hear the same notices: a window draws the stock as it stands after each. Made now,
    // before the world's first stock and counters arrive.
    if (net::GameClient* client = game::GameContext::gameClient())
        m_stock->listen(*client);
    auto shopRandom = ui::KvUIBase::create<shop::ShopRandomUI>(*m_shops, *m_randomShops, *m_stock, *this);
    // Held weakly so that openShop() can reach the concrete type without keeping the window alive.
    m_shopRandomUI = shopRandom;
    ui::KvUIManager::regUI(shop::ShopRandomUI::REG_UI_NAME, shopRandom);
    ui::KvUIManager::regUI(shop::integralShop::REG_UI_NAME,
                           ui::KvUIBase::create<shop::integralShop>(*m_shops, *m_randomShops, *this));
    ui::KvUIManager::regUI(shop::CoinToDiamondUI::REG_UI_NAME, ui::KvUIBase::create<shop::CoinToDiamondUI>(*this));
}

void ShopSetup::openShop(std::int32_t shopType)
{
    // The type is set before the window is shown, so it opens on the right shop. If the window is
    // gone, only the show request is made.
    if (auto window = m_shopRandomUI.lock())
        window->setShopType(shopType);
    ui::KvUIManager::showUI(shop::ShopRandomUI::REG_UI_NAME, false, true);
}

bool ShopSetup::checkEmptyBagCount(std::int32_t lines)
{
    // Without the run's bag nothing can be placed.
    const game::BagModel* bag = game::RunContext::slot(&game::RunContext::bag);
    // A missing bag gives the same false as a bag without enough room.
    return bag && items::checkEmptyBagCount(*bag, lines);
}

void ShopSetup::send(const net::NetCommandPtr& request)
{
    // Without a client the request is dropped, not queued for later.
    if (net::GameClient* client = game::GameContext::gameClient())
        client->sendNetComamnd(request);
}

void ShopSetup::refreshRecruitAnalysis() { PubSetup::refreshPub(); }

bool ShopSetup::expeditionShown()
{
    auto window = ui::KvUIManager::getRegedUIInstance(ui::WindowName::ExpeditionUI);
    // False both for a window that is not registered and for one that is registered but hidden.
    return window && window->thisUiIsShow();
}

void ShopSetup::addCommonTopSprite(std::string_view uiName)
{
    if (hud::CommonTopSprite* bar = hud::HudServices::currentTopBar())
        bar->addCommonTopSprite(uiName);
}

void ShopSetup::setTopBarRight(bool visible)
{
    // The bar and its right-hand part can each be absent, so both are tested before use.
    if (hud::CommonTopSprite* bar = hud::HudServices::currentTopBar())
        if (hud::RightShowUI* right = bar->right())
            right->setVisible(visible);
}

void ShopSetup::setCommonTopSecond()
{
    if (hud::CommonTopSprite* bar = hud::HudServices::currentTopBar())
        bar->setCommonTopSecond();
}

void ShopSetup::openVipPrivileges()
{
    // The cast yields null if nothing was shown or the window is of another type; the page is then
    // left alone.
    auto window = std::dynamic_pointer_cast<events::VipChargeUI>(
        ui::KvUIManager::centerShowUI(ui::WindowName::VipChargeUI, true));
    // Leaving the recharge page shows the privileges, where the VIP levels and what they open are listed.
    if (window)
        window->setIsPage(events::VipChargeUI::CHARGE_PAGE);
}

} // namespace kv::app
