#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "shop/RefreshShopUI.h"
#include "ui/WindowName.h"

namespace kv::net::messages {
class ShopItemInfo;
class ShopItemsCheckNotify;
} // namespace kv::net::messages
namespace kv::ui {
class KvCommonList;
}

namespace kv::shop {

class IntegralShopItemUI;

// The points shop's own window: one goods row per line of the points shop's last full stock, the next refresh
// time and the fee of a paid refresh. It hears the points shop only, shown or not, from its construction on.
class integralShop : public RefreshShopUI {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::integralShop;
    static constexpr std::string_view LAYOUT = "integralshopUIMC";
    static constexpr std::string_view UI_RES = "ui/integralShop/integralShop.atf";
    // Each good is a row, made at each full list: a list past this many is the server's fault, and the rest is
    // not kept (logged).
    static constexpr std::size_t MAX_GOODS = 60;

    integralShop(ShopManager& shops, ShopRandomManager& randomShops, ShopEnvironment& environment);
    ~integralShop() override;

    std::vector<std::string> uiTextureResList() const override { return {std::string(UI_RES)}; }
    void onShowUI() override;
    // The player's goods go: the next account hears its own.
    void recoveryToInit() override;
    std::int32_t refreshType() const override;
    void goodsNotify(const net::messages::ShopItemsCheckNotify& notify) override;
    void refreshShopGoods();
    void onPlayerCountCheckNotify() override;
    void close();
    IntegralShopItemUI* getShopRandomItemBarByCode(std::string_view itemCode) const;

    std::size_t barCount() const { return m_bars.size(); }
    IntegralShopItemUI* bar(std::size_t i) const { return i < m_bars.size() ? m_bars[i].get() : nullptr; }
    ui::KvCommonList* integralList() const { return m_integralList.get(); }

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onConstructed() override;

private:
    std::vector<std::shared_ptr<net::messages::ShopItemInfo>> m_goodsArray;
    std::vector<std::shared_ptr<IntegralShopItemUI>> m_bars;
    std::shared_ptr<ui::KvCommonList> m_integralList;
    std::shared_ptr<scene::Sprite> m_pointIntegral;
};

} // namespace kv::shop
