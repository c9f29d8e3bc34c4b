#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "net/CommandSubscription.h"
#include "scene_events/Subscription.h"
#include "ui/KvUIBase.h"

namespace kv::net::messages {
class ShopItemInfo;
class ShopItemsCheckNotify;
} // namespace kv::net::messages
namespace kv::ui {
class KvButton;
class KvCommonList;
class KvImageButton;
class KvTextField;
} // namespace kv::ui

namespace kv::shop {

class IntegralShopItemUI;
class ShopEnvironment;
class ShopManager;
class ShopRandomManager;

// The points shop's own window: one goods row per line of the points shop's last full stock, the next refresh
// time and the fee of a paid refresh. It hears the points shop only, shown or not, from its construction on.
class integralShop : public ui::KvUIBase {
public:
    static constexpr std::string_view REG_UI_NAME = "integralShop";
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
    void goodsNotify(const net::messages::ShopItemsCheckNotify& notify);
    void refreshShopGoods();
    void onPlayerCountCheckNotify();
    void onclickRefresh();
    void RefreshRequset(bool confirm);
    void close();
    IntegralShopItemUI* getShopRandomItemBarByCode(std::string_view itemCode) const;

    std::size_t barCount() const { return m_bars.size(); }
    IntegralShopItemUI* bar(std::size_t i) const { return i < m_bars.size() ? m_bars[i].get() : nullptr; }
    ui::KvCommonList* integralList() const { return m_integralList.get(); }
    ui::KvTextField* textDiamond() const { return m_textDiamond.get(); }
    ui::KvTextField* textTime() const { return m_textTime.get(); }

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onParseUIComponent(const ui::LayoutChild& child, const DisplayObjectPtr& object) override;
    void onConstructed() override;

private:
    ShopManager& m_shops;
    ShopRandomManager& m_randomShops;
    ShopEnvironment& m_environment;
    std::vector<std::shared_ptr<net::messages::ShopItemInfo>> m_goodsArray;
    std::vector<std::shared_ptr<IntegralShopItemUI>> m_bars;
    std::shared_ptr<ui::KvCommonList> m_integralList;
    std::shared_ptr<scene::Sprite> m_flateenSprite, m_pointIntegral;
    std::shared_ptr<ui::KvTextField> m_title, m_textDiamond, m_refreshRes, m_textTime;
    std::shared_ptr<ui::KvImageButton> m_closeButton;
    std::shared_ptr<ui::KvButton> m_buttonRefresh;
    std::vector<net::CommandSubscription> m_lifeListeners;
    scene::Subscription m_closeListener, m_refreshListener;
};

} // namespace kv::shop
