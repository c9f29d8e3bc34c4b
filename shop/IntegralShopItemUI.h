#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "shop/ShopGoodsRow.h"
#include "ui/texture/AtlasUse.h"

namespace kv::shop {

class ShopManager;

// One goods row of the points shop, built for one goods line: icon, name, points price and "left/total", a
// cover when sold out. A tap opens the quantity picker; the count picked is bought with points.
class IntegralShopItemUI : public ShopGoodsRow {
public:
    static constexpr std::string_view LAYOUT = "integralShopItemMC";
    static constexpr std::string_view UI_RES = "ui/integralShop/integralShop.atf";

    IntegralShopItemUI(ShopManager& shops, const std::string& itemCode, std::int32_t leftCount,
                       std::int32_t totalCount);

    void setIsSelected(bool value) override;
    void confirmSelectLevelMap(std::int32_t num) override;

private:
    // A row may stand in a list the shop window does not count (or be built before it shows): it counts its
    // atlas while on the stage.
    ui::StageAtlasUse m_atlasUse{*this, UI_RES};
};

} // namespace kv::shop
