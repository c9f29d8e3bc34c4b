#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "shop/ShopGoodsParts.h"
#include "ui/list/KvListBar.h"

namespace kv::ui {
class MemberTable;
}

namespace kv::shop {

class ShopManager;

// What the two shops' goods rows hold alike: the goods with what is left of them and their unit price, the
// name, cost and count texts, the icon slot and the sold-out cover, and the quantity picker a tap opens.
class ShopGoodsRow : public ui::KvListBar {
public:
    void setMask(std::int32_t leftCount);
    void setcount(std::int32_t leftCount, std::int32_t totalCount);
    void destroy() override;
    // Buys `num` of the goods, as the picker a tap opened asked.
    virtual void confirmSelectLevelMap(std::int32_t num) = 0;

    const std::string& itemCode() const { return m_itemCode; }
    std::int32_t leftCount() const { return m_leftCount; }
    std::int32_t totalCount() const { return m_totalCount; }
    std::int32_t price() const { return m_price; }
    // Whether the sold-out cover is up (drawn when the common skin is there).
    bool soldOut() const { return m_soldOut; }
    ui::KvTextField* txtName() const { return m_txtName.get(); }
    ui::KvTextField* txtCost() const { return m_txtCost.get(); }
    ui::KvTextField* textCount() const { return m_textCount.get(); }

protected:
    ShopGoodsRow(ShopManager& shops, std::shared_ptr<scene::Texture> normal, std::shared_ptr<scene::Texture> selected,
                 std::shared_ptr<scene::Texture> down);

    using OwnChild = std::function<std::shared_ptr<scene::DisplayObject>(const ui::LayoutChild&)>;
    // Binds the row's texts and icon slot, and what `members` adds, from the layout class `layout`: the common
    // components and the icon slot first, `own` for the row's other children. The texts and the slot never take
    // a touch: a tap is the row's.
    void build(std::string_view layout, ui::MemberTable& members, const OwnChild& own);
    // The picker over the row priced in `priceMode`; the count picked reaches confirmSelectLevelMap while the
    // row lives.
    void pick(std::string_view priceMode);

    ShopManager& m_shops;
    std::string m_itemCode;
    std::int32_t m_leftCount = 0;
    std::int32_t m_totalCount = 0;
    std::int32_t m_price = 0;
    std::shared_ptr<ui::KvTextField> m_txtName, m_txtCost, m_textCount;
    std::shared_ptr<ui::IconItemAnchorage> m_itemAnchorage;
    std::shared_ptr<kit::Scale9Image> m_mask;
    bool m_soldOut = false;
};

} // namespace kv::shop
