#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "shop/ShopGoodsParts.h"
#include "ui/list/KvListBar.h"

namespace kv::shop {

class ShopManager;

// One goods row of the refreshing shop: the goods' icon, name, unit price with its currency's icon and
// "left/total", a cover when sold out. A tap opens the quantity picker up to what is left; the count picked is
// bought through the shop model. The row never counts down itself: the world's stock notification does.
class ShopRandomItemUI : public ui::KvListBar {
public:
    static constexpr std::string_view LAYOUT = "shopRandomItemMC";

    ShopRandomItemUI(ShopManager& shops, std::int32_t index);

    void setInfo(const std::string& itemCode, std::int32_t leftCount, std::int32_t totalCount,
                 std::int32_t buyType = 0);
    // Shows nothing and sells nothing (a shorter list than the grid).
    void clearInfo();
    void checkTypeAndSetting();
    void setMask(std::int32_t leftCount);
    void setcount(std::int32_t leftCount, std::int32_t totalCount);
    void setIsSelected(bool value) override;
    void confirmSelectLevelMap(std::int32_t num);
    void destroy() override;

    const std::string& itemCode() const { return m_itemCode; }
    std::int32_t leftCount() const { return m_leftCount; }
    std::int32_t totalCount() const { return m_totalCount; }
    std::int32_t price() const { return m_price; }
    const std::string& buyTypeStr() const { return m_buyTypeStr; }
    // Whether the sold-out cover is up (drawn when the common skin is there).
    bool soldOut() const { return m_soldOut; }
    ui::KvTextField* txtName() const { return m_txtName.get(); }
    ui::KvTextField* txtCost() const { return m_txtCost.get(); }
    ui::KvTextField* textCount() const { return m_textCount.get(); }
    scene::Sprite* typeIcoin() const { return m_typeIcoin.get(); }

private:
    ShopManager& m_shops;
    std::string m_itemCode;
    std::int32_t m_leftCount = 0;
    std::int32_t m_totalCount = 0;
    std::int32_t m_buyType = 0;
    std::int32_t m_price = 0;
    std::string m_buyTypeStr;
    std::shared_ptr<ui::KvTextField> m_txtName, m_txtCost, m_textCount;
    std::shared_ptr<scene::Sprite> m_typeIcoin;
    std::shared_ptr<ui::IconItemAnchorage> m_itemAnchorage;
    std::shared_ptr<kit::Scale9Image> m_mask;
    bool m_soldOut = false;
};

} // namespace kv::shop
