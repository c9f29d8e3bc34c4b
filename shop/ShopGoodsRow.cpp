/*
 * Implements what goods rows do whatever their currency: bind layout children to fields, show
 * stock and the sold-out state, and turn a tap into a quantity. A derived class calls build first,
 * then keeps m_itemCode, m_price and m_leftCount current, because pick reads them when the tap
 * comes. The chosen count returns through the derived confirmSelectLevelMap.
 */
#include "shop/ShopGoodsRow.h"

#include <utility>

#include "kit/Scale9Image.h"
#include "ui/KvUIBase.h"
#include "ui/MemberTable.h"
#include "ui/common/CommonComponentManager.h"
#include "ui/controls/KvTextField.h"
#include "ui/icon/IconItemAnchorage.h"
#include "ui/layout/LayoutChild.h"
#include "ui/layout/LayoutLibrary.h"

namespace kv::shop {

ShopGoodsRow::ShopGoodsRow(ShopManager& shops, std::shared_ptr<scene::Texture> normal,
                           std::shared_ptr<scene::Texture> selected, std::shared_ptr<scene::Texture> down)
    : ui::KvListBar(std::move(normal), std::move(selected), std::move(down))
    , m_shops(shops)
{
}

void ShopGoodsRow::build(std::string_view layout, ui::MemberTable& members, const OwnChild& own)
{
    members.add("txtName", m_txtName);
    members.add("txtCost", m_txtCost);
    members.add("textCount", m_textCount);
    members.add("itemAnchorage", m_itemAnchorage);
    // A layout that is not found leaves the bound fields null, hence the null checks on them here
    // and in the setters.
    if (ui::LayoutDefPtr def = ui::LayoutLibrary::find(layout))
        ui::KvUIBase::parseUISprite(def.get(), *this, &members, [&own](const ui::LayoutChild& child) {
            if (auto common = ui::CommonComponentManager::getCommonCompenent(child))
                return common;
            if (child.base == ui::LayoutBase::IconAnchorage)
                return std::static_pointer_cast<scene::DisplayObject>(ShopGoodsParts::iconSlot(child));
            return own ? own(child) : nullptr;
        });
    for (auto* text : {m_txtName.get(), m_txtCost.get(), m_textCount.get()})
        if (text)
            text->setTouchable(false);
    if (m_itemAnchorage)
        m_itemAnchorage->setTouchable(false);
}

void ShopGoodsRow::setMask(std::int32_t leftCount)
{
    // Exactly zero means sold out: 5 and -1 both hide the cover. The flag is kept even when there
    // is no cover to show.
    m_soldOut = leftCount == 0;
    if (m_mask)
        m_mask->setVisible(m_soldOut);
}

void ShopGoodsRow::setcount(std::int32_t leftCount, std::int32_t totalCount)
{
    m_leftCount = leftCount;
    m_totalCount = totalCount;
    if (m_textCount)
        m_textCount->setText(ShopGoodsParts::countText(leftCount, totalCount));
}

void ShopGoodsRow::destroy()
{
    ui::KvListBar::destroy();
    m_mask.reset();
}

void ShopGoodsRow::pick(std::string_view priceMode)
{
    // The picker can outlast the row, so it holds the row weakly. shared_from_this needs a row
    // already owned by a shared_ptr, which rules out calling this from a constructor.
    std::weak_ptr<scene::DisplayObject> self = shared_from_this();
    ShopGoodsParts::pick(m_leftCount, m_itemCode, priceMode, m_price, [self](std::int32_t num) {
        if (auto row = std::dynamic_pointer_cast<ShopGoodsRow>(self.lock()))
            row->confirmSelectLevelMap(num);
    });
}

} // namespace kv::shop
