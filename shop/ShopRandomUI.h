#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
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
class KvTextField;
} // namespace kv::ui

namespace kv::shop {

class ShopRandomItemUI;

// The window of the four refreshing shops, one type on show at a time: nine goods rows, the next refresh time
// as the world words it and the fee of a paid refresh. Made once after login, it keeps the latest full stock of
// every type from the world's notifications, shown or not, so a type opens at once. Openers set the type, then
// show the window by name.
class ShopRandomUI : public RefreshShopUI {
public:
    static constexpr std::string_view REG_UI_NAME = ui::WindowName::shopRandomUI;
    static constexpr std::string_view LAYOUT = "shopRandomUIMC";
    static constexpr std::string_view UI_RES = "ui/shopRandomUI/shopRandomUI.atf";
    static constexpr std::int32_t BAR_COUNT = 9;
    using Stock = std::vector<std::shared_ptr<net::messages::ShopItemInfo>>;

    ShopRandomUI(ShopManager& shops, ShopRandomManager& randomShops, ShopEnvironment& environment);
    ~ShopRandomUI() override;

    std::vector<std::string> uiTextureResList() const override { return {std::string(UI_RES)}; }
    void onShowUI() override;
    void onCloseUI() override;
    // The player's stock goes: the next account hears its own.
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
    // The cached full stock of a type (null before its first full notification or for no such type).
    const Stock* stockOf(std::int32_t type) const;
    std::string refreshTimeOf(std::int32_t type) const;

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
    Stock* cacheOf(std::int32_t type);

    std::int32_t m_shopType = 1;
    std::array<std::optional<Stock>, 4> m_stock;
    std::map<std::int32_t, std::string> m_freshTime;
    std::vector<std::shared_ptr<ShopRandomItemUI>> m_list;
    std::shared_ptr<ui::KvCommonList> m_shopRandomlList;
    std::shared_ptr<scene::Sprite> m_pointShopRandom;
};

} // namespace kv::shop
