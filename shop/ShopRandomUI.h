#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "shop/RefreshShopUI.h"
#include "shop/ShopStock.h"
#include "ui/WindowName.h"

namespace kv::net::messages {
class ShopItemInfo;
class ShopItemsCheckNotify;
} // namespace kv::net::messages
namespace kv::ui {
class KvCommonList;
class KvTextField;
} // namespace kv::ui

namespace kv::shop {

class ShopRandomItemUI;

// The window of the four refreshing shops, one type on show at a time: nine goods rows, the next refresh time
// as the world words it and the fee of a paid refresh. It draws the run's stock (ShopStock), which hears the
// world's notifications shown or not, so a type opens at once; a notice of the type on show redraws it. Openers
// set the type, then show the window by name.
class ShopRandomUI : public RefreshShopUI {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::shopRandomUI;
    static constexpr std::string_view LAYOUT = "shopRandomUIMC";
    static constexpr std::string_view UI_RES = "ui/shopRandomUI/shopRandomUI.atf";
    static constexpr std::int32_t BAR_COUNT = static_cast<std::int32_t>(ShopStock::SLOTS);
    using Stock = ShopStock::Stock;

    // `stock` outlives the window.
    ShopRandomUI(ShopManager& shops, ShopRandomManager& randomShops, ShopStock& stock, ShopEnvironment& environment);
    ~ShopRandomUI() override;

    std::vector<std::string> uiTextureResList() const override { return {std::string(UI_RES)}; }
    void onShowUI() override;
    void onCloseUI() override;
    // Back to the ordinary shop and empty rows: the next account's stock is heard by the run.
    void recoveryToInit() override;

    std::int32_t shopType() const { return m_shopType; }
    void setShopType(std::int32_t type) { m_shopType = type; }
    void setInfo(std::int32_t type);
    void setBarInfo(const Stock* infoArr);
    std::int32_t refreshType() const override;
    void goodsNotify(const net::messages::ShopItemsCheckNotify& notify) override;
    void onPlayerCountCheckNotify() override;
    void closeUI();
    ShopRandomItemUI* getShopRandomItemBarByCode(std::string_view itemCode) const;
    net::messages::ShopItemInfo* getShopRandomInfoByCode(std::string_view itemCode) const;

    ShopRandomItemUI* bar(std::size_t i) const { return i < m_list.size() ? m_list[i].get() : nullptr; }
    ui::KvTextField* title() const { return m_title.get(); }

protected:
    DisplayObjectPtr getOtherComponent(const ui::LayoutChild& child) override;
    void onConstructed() override;

private:
    void createShopRandom();
    void addListener();
    void removeListener();
    void showFee();
    void showTime();

    ShopStock& m_stock;
    std::int32_t m_shopType = 1;
    std::vector<std::shared_ptr<ShopRandomItemUI>> m_list;
    std::shared_ptr<ui::KvCommonList> m_shopRandomlList;
    std::shared_ptr<scene::Sprite> m_pointShopRandom;
};

} // namespace kv::shop
