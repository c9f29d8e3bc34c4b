/*
 * Fills one points-shop row from its item's configuration and turns a selection into a purchase.
 * The constructor builds the layout first, then sets icon, name and price, and finally the
 * sold-out cover and the count. Selecting the row calls pick, and the chosen number comes back
 * through confirmSelectLevelMap, which sends the purchase.
 */
#include "shop/IntegralShopItemUI.h"

#include "game/item/GameItemManager.h"
#include "kit/Scale9Image.h"
#include "scene/display/Image.h"
#include "shop/ShopGoodsParts.h"
#include "shop/ShopManager.h"
#include "ui/KvUIBase.h"
#include "ui/MemberTable.h"
#include "ui/common/CommonComponentManager.h"
#include "ui/controls/KvImageButton.h"
#include "ui/controls/KvTextField.h"
#include "ui/icon/IconItem.h"
#include "ui/icon/IconItemAnchorage.h"
#include "ui/icon/KvIconUIBase.h"
#include "ui/kit/WindowKit.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/layout/Placeholders.h"

namespace kv::shop {

IntegralShopItemUI::IntegralShopItemUI(ShopManager& shops, const std::string& itemCode, std::int32_t leftCount,
                                       std::int32_t totalCount)
    : ShopGoodsRow(shops, ui::WindowKit::frame(UI_RES, "integralBg"), ui::WindowKit::frame(UI_RES, "integralBg_down"),
                   ui::WindowKit::frame(UI_RES, "integralBg_down"))
{
    m_itemCode = itemCode;
    m_leftCount = leftCount;
    m_totalCount = totalCount;
    setName("integralGoods_" + itemCode);
    for (const auto& image : {normalImage(), selectedImage(), downImage()})
        if (image)
            image->setScaleY(0.9);
    ui::MemberTable members;
    // Only image buttons are made here, from this row's own atlas; for other children the function
    // returns null.
    build(LAYOUT, members, [](const ui::LayoutChild& child) -> std::shared_ptr<scene::DisplayObject> {
        if (child.base == ui::LayoutBase::ImageButton)
            return ui::WindowKit::childImageButton(UI_RES, child);
        return nullptr;
    });
    // An item without configuration gets no icon, name or price text, but its cover and count are
    // still set below.
    if (const base::JsonValue* config = game::GameItemManager::getItemConfig(itemCode)) {
        if (m_itemAnchorage)
            if (auto icon = game::GameItemManager::getGameItemIcon(itemCode))
                m_itemAnchorage->addIcon(icon);
        if (m_txtName)
            m_txtName->setText(base::JSONUtil::getStr(config, {"name"}));
        // The price is read for USE_INTEGRAL, the same mode confirmSelectLevelMap buys with;
        // change both together or the row shows a price that is not the one charged.
        m_price = ShopManager::unitPrice(config, ShopManager::USE_INTEGRAL);
        if (m_txtCost)
            m_txtCost->setText(std::to_string(m_price));
    }
    // The cover has to exist before setMask applies the remaining count to it. It is 4 larger than
    // an icon slot in both directions.
    m_mask = ShopGoodsParts::soldOutCover(*this, m_itemAnchorage.get(), 2, ui::KvIconUIBase::SLOT_SIZE + 4,
                                          ui::KvIconUIBase::SLOT_SIZE + 4);
    setMask(leftCount);
    setcount(leftCount, totalCount);
}

// The base class handles both states first; deselecting must stop there, or leaving a row would
// start a pick as well.
void IntegralShopItemUI::setIsSelected(bool value)
{
    ui::KvListBar::setIsSelected(value);
    if (!value)
        return;
    pick("price_mode_coin");
}

void IntegralShopItemUI::confirmSelectLevelMap(std::int32_t num)
{
    m_shops.sendStoreBuyItem(m_itemCode, ShopManager::USE_INTEGRAL, "", num);
}

} // namespace kv::shop
