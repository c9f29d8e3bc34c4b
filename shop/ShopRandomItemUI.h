#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "shop/ShopGoodsRow.h"

namespace kv::shop {

class ShopManager;

// One goods row of the refreshing shop: the goods' icon, name, unit price with its currency's icon and
// "left/total", a cover when sold out. A tap opens the quantity picker up to what is left; the count picked is
// bought through the shop model. The row never counts down itself: the world's stock notification does.
class ShopRandomItemUI : public ShopGoodsRow {
public:
    static constexpr std::string_view LAYOUT = "shopRandomItemMC";

    ShopRandomItemUI(ShopManager& shops, std::int32_t index);

    void setInfo(const std::string& itemCode, std::int32_t leftCount, std::int32_t totalCount,
                 std::int32_t buyType = 0);
    // Shows nothing and sells nothing (a shorter list than the grid).
    void clearInfo();
    void checkTypeAndSetting();
    void setIsSelected(bool value) override;
    void confirmSelectLevelMap(std::int32_t num) override;
    void destroy() override;

    const std::string& buyTypeStr() const { return m_buyTypeStr; }
    scene::Sprite* typeIcoin() const { return m_typeIcoin.get(); }

private:
    std::int32_t m_buyType = 0;
    std::string m_buyTypeStr;
    std::shared_ptr<scene::Sprite> m_typeIcoin;
};

} // namespace kv::shop
