/*
 * Shows one item of the refreshing shop and buys it when the player picks a count. setInfo stores
 * the item and buy mode, then derives price, currency icon and cover from them; clearInfo empties
 * the row for reuse. Selecting a filled row opens the picker, and the count comes back through
 * confirmSelectLevelMap to ShopManager.
 */
#include "shop/ShopRandomItemUI.h"

#include "game/item/GameItemManager.h"
#include "kit/Scale9Image.h"
#include "scene/display/Image.h"
#include "shop/ShopGoodsParts.h"
#include "shop/ShopManager.h"
#include "ui/KvUIBase.h"
#include "ui/MemberTable.h"
#include "ui/common/CommonComponentManager.h"
#include "ui/controls/KvTextField.h"
#include "ui/icon/IconItem.h"
#include "ui/icon/IconItemAnchorage.h"
#include "ui/kit/WindowKit.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/layout/Placeholders.h"
#include "ui/texture/CommonAtlas.h"

namespace kv::shop {

namespace {

constexpr std::string_view kUiRes = "ui/shopRandomUI/shopRandomUI.atf";

struct ModeLook {
    std::int32_t mode;
    std::string_view icon;
    double scale;
    std::string_view priceMode;
};

// Ties a buy mode to its icon, icon scale and the price mode given to the picker. USE_INTEGRAL has
// a price mode but no icon. A mode without an entry, such as BUY_MODE_MARK, ends with an empty
// price mode and no icon.
constexpr ModeLook kLooks[] = {
    {ShopManager::USE_INTEGRAL, {}, 1, "price_mode_coin"},
    {ShopManager::BUY_MODE_GOLD, "glod1", 0.9, "price_mode_gold"},
    {ShopManager::BUY_MODE_COIN, "coinIcon", 0.9, "price_mode_money"},
    {ShopManager::BUY_MODE_BEER, "beer", 0.585, "price_mode_beer"},
    {ShopManager::BUY_MODE_EXPEDITION, "expedition", 0.9, "price_mode_expegold"},
};

} // namespace

ShopRandomItemUI::ShopRandomItemUI(ShopManager& shops, std::int32_t index)
    : ShopGoodsRow(shops, ui::WindowKit::frame(kUiRes, "integralBg"), ui::WindowKit::frame(kUiRes, "integralBg"),
                   ui::WindowKit::frame(kUiRes, "integralBg"))
{
    setName("shopGoods_" + std::to_string(index));
    ui::MemberTable members;
    members.add("typeIcoin", m_typeIcoin);
    build(LAYOUT, members, [](const ui::LayoutChild& child) -> std::shared_ptr<scene::DisplayObject> {
        // The placeholder becomes an empty sprite, a container that can be given children later.
        if (child.childKind == ui::ChildKind::LocationPoint)
            return std::make_shared<scene::Sprite>();
        return nullptr;
    });
    // This has to follow build: the cover takes its position from the bound icon slot and is added
    // after it, so it draws on top.
    m_mask = ShopGoodsParts::soldOutCover(*this, m_itemAnchorage.get(), 6, 115, 115);
}

void ShopRandomItemUI::setInfo(const std::string& itemCode, std::int32_t leftCount, std::int32_t totalCount,
                               std::int32_t buyType)
{
    m_itemCode = itemCode;
    m_leftCount = leftCount;
    m_totalCount = totalCount;
    m_buyType = buyType;
    // Undoes the hiding done by clearInfo when the row is used again.
    setVisible(true);
    setTouchable(true);
    const base::JsonValue* config = game::GameItemManager::getItemConfig(itemCode);
    if (!config)
        return;
    // Sets m_price from the code and mode stored above, so it must run before the cost text is
    // written.
    checkTypeAndSetting();
    if (m_itemAnchorage) {
        // Cleared first, so the previous item's icon does not stay when the new one has none.
        m_itemAnchorage->clearIcon();
        if (auto icon = game::GameItemManager::getGameItemIcon(itemCode))
            m_itemAnchorage->addIcon(icon);
    }
    if (m_txtName)
        m_txtName->setText(base::JSONUtil::getStr(config, {"name"}));
    if (m_txtCost)
        m_txtCost->setText(std::to_string(m_price));
    setMask(leftCount);
    setcount(leftCount, totalCount);
}

void ShopRandomItemUI::clearInfo()
{
    m_itemCode.clear();
    m_leftCount = 0;
    m_totalCount = 0;
    // Passing -1 rather than 0 takes the cover down, since setMask reads 0 as sold out.
    setMask(-1);
    setIsSelected(false);
    setVisible(false);
    setTouchable(false);
}

void ShopRandomItemUI::checkTypeAndSetting()
{
    const base::JsonValue* config = game::GameItemManager::getItemConfig(m_itemCode);
    m_price = ShopManager::unitPrice(config, m_buyType);
    m_buyTypeStr.clear();
    if (m_typeIcoin) {
        // The old icon goes first; otherwise repeated calls would stack icons in the sprite.
        m_typeIcoin->removeChildren(0, -1, true);
        m_typeIcoin->setVisible(false);
    }
    for (const ModeLook& look : kLooks) {
        if (look.mode != m_buyType)
            continue;
        m_buyTypeStr = look.priceMode;
        if (!look.icon.empty() && m_typeIcoin) {
            m_typeIcoin->setVisible(true);
            if (auto image = ui::CommonAtlas::getCommonImage(look.icon)) {
                image->setScaleX(look.scale);
                image->setScaleY(look.scale);
                m_typeIcoin->addChild(image);
            }
        }
    }
}

void ShopRandomItemUI::setIsSelected(bool value)
{
    ui::KvListBar::setIsSelected(value);
    // Deselecting, or selecting a cleared row, changes the selection state without opening the
    // picker.
    if (!value || m_itemCode.empty())
        return;
    pick(m_buyTypeStr);
}

void ShopRandomItemUI::confirmSelectLevelMap(std::int32_t num)
{
    // The result is not used: a refused purchase leaves the row as it was.
    m_shops.sendStoreBuyItem(m_itemCode, m_buyType, "", num);
}

void ShopRandomItemUI::destroy()
{
    ShopGoodsRow::destroy();
    m_typeIcoin.reset();
}

} // namespace kv::shop
