#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/FeatureSetup.h"
#include "shop/ShopEnvironment.h"
#include "ui/WindowName.h"

namespace kv::shop {
class CoinToDiamondUI;
class integralShop;
class ShopManager;
class ShopRandomManager;
class ShopRandomUI;
class ShopStock;
} // namespace kv::shop

namespace kv::app {

class ConfigDispatch;

// The shops and the exchange in the client: the store and refreshing-shop tables, the shop model, the refreshing
// shops' stock, and the three windows (made once the player is in, kept for the run; the stock and the windows'
// records cleared at the exit to the login scene), with what they need of the bag, the top bar and the VIP
// window. The run owns one.
class ShopSetup : public FeatureSetup, public shop::ShopEnvironment {
public:
    ShopSetup();
    ~ShopSetup() override;

    void registerTables(ConfigDispatch& dispatch) override;
    void install() override;
    void leaveWorld() override;
    static std::vector<std::string> preloadList();
    std::vector<std::string> preload() const override { return preloadList(); }
    std::vector<FeatureWindow> windows() const override
    {
        return selfMade({ui::WindowName::shopRandomUI, ui::WindowName::integralShop, ui::WindowName::coinToDiamondUI});
    }

    // Opens the refreshing shop on a shop type (ShopType): what the card pub, the arena and the expedition call.
    void openShop(std::int32_t shopType);

    shop::ShopManager& shops() { return *m_shops; }
    shop::ShopRandomManager& randomShops() { return *m_randomShops; }
    shop::ShopStock& stock() { return *m_stock; }

    bool checkEmptyBagCount(std::int32_t lines) override;
    void send(const net::NetCommandPtr& request) override;
    void refreshRecruitAnalysis() override;
    bool expeditionShown() override;
    void addCommonTopSprite(std::string_view uiName) override;
    void setTopBarRight(bool visible) override;
    void setCommonTopSecond() override;
    void openVipPrivileges() override;

private:
    void installWindows();

    std::unique_ptr<shop::ShopManager> m_shops;
    std::unique_ptr<shop::ShopRandomManager> m_randomShops;
    std::unique_ptr<shop::ShopStock> m_stock;
    std::weak_ptr<shop::ShopRandomUI> m_shopRandomUI;
};

} // namespace kv::app
