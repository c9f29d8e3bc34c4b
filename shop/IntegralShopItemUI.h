#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "shop/ShopGoodsParts.h"
#include "ui/list/KvListBar.h"
#include "ui/texture/AtlasUse.h"

namespace kv::shop {

class ShopManager;

// One goods row of the points shop, built for one goods line: icon, name, points price and "left/total", a
// cover when sold out. A tap opens the quantity picker; the count picked is bought with points.
class IntegralShopItemUI : public ui::KvListBar {
public:
    static constexpr std::string_view LAYOUT = "integralShopItemMC";
    static constexpr std::string_view UI_RES = "ui/integralShop/integralShop.atf";

    IntegralShopItemUI(ShopManager& shops, const std::string& itemCode, std::int32_t leftCount,
                       std::int32_t totalCount);

    void setMask(std::int32_t leftCount);
    void setcount(std::int32_t leftCount, std::int32_t totalCount);
    void setIsSelected(bool value) override;
    void confirmSelectLevelMap(std::int32_t num);
    void destroy() override;

    const std::string& itemCode() const { return m_itemCode; }
    std::int32_t leftCount() const { return m_leftCount; }
    std::int32_t price() const { return m_price; }
    // Whether the sold-out cover is up (drawn when the common skin is there).
    bool soldOut() const { return m_soldOut; }
    ui::KvTextField* textCount() const { return m_textCount.get(); }
    ui::KvTextField* txtCost() const { return m_txtCost.get(); }

private:
    ShopManager& m_shops;
    std::string m_itemCode;
    std::int32_t m_leftCount = 0;
    std::int32_t m_totalCount = 0;
    std::int32_t m_price = 0;
    std::shared_ptr<ui::KvTextField> m_txtName, m_txtCost, m_textCount;
    std::shared_ptr<ui::IconItemAnchorage> m_itemAnchorage;
    std::shared_ptr<kit::Scale9Image> m_mask;
    bool m_soldOut = false;
    // A row may stand in a list the shop window does not count (or be built before it shows): it counts its
    // atlas while on the stage.
    ui::StageAtlasUse m_atlasUse{*this, UI_RES};
};

} // namespace kv::shop
