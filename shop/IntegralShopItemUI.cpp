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
    : ui::KvListBar(ui::WindowKit::frame(UI_RES, "integralBg"), ui::WindowKit::frame(UI_RES, "integralBg_down"),
                    ui::WindowKit::frame(UI_RES, "integralBg_down"))
    , m_shops(shops)
    , m_itemCode(itemCode)
    , m_leftCount(leftCount)
    , m_totalCount(totalCount)
{
    setName("integralGoods_" + itemCode);
    for (const auto& image : {normalImage(), selectedImage(), downImage()})
        if (image)
            image->setScaleY(0.9);
    ui::MemberTable members;
    members.add("txtName", m_txtName);
    members.add("txtCost", m_txtCost);
    members.add("textCount", m_textCount);
    members.add("itemAnchorage", m_itemAnchorage);
    if (ui::LayoutDefPtr layout = ui::LayoutLibrary::find(LAYOUT))
        ui::KvUIBase::parseUISprite(layout.get(), *this, &members, [](const ui::LayoutChild& child) {
            std::shared_ptr<scene::DisplayObject> made = ui::CommonComponentManager::getCommonCompenent(child);
            if (made)
                return made;
            if (child.base == ui::LayoutBase::ImageButton)
                return std::static_pointer_cast<scene::DisplayObject>(ui::WindowKit::childImageButton(UI_RES, child));
            if (child.base == ui::LayoutBase::IconAnchorage)
                return std::static_pointer_cast<scene::DisplayObject>(ShopGoodsParts::iconSlot(child));
            return made;
        });
    for (auto* text : {m_txtName.get(), m_txtCost.get(), m_textCount.get()})
        if (text)
            text->setTouchable(false);
    if (m_itemAnchorage)
        m_itemAnchorage->setTouchable(false);
    if (const base::JsonValue* config = game::GameItemManager::getItemConfig(itemCode)) {
        if (m_itemAnchorage)
            if (auto icon = game::GameItemManager::getGameItemIcon(itemCode))
                m_itemAnchorage->addIcon(icon);
        if (m_txtName)
            m_txtName->setText(base::JSONUtil::getStr(config, {"name"}));
        m_price = ShopManager::unitPrice(config, ShopManager::USE_INTEGRAL);
        if (m_txtCost)
            m_txtCost->setText(std::to_string(m_price));
    }
    m_mask = ShopGoodsParts::soldOutCover(*this, m_itemAnchorage.get(), 2, ui::KvIconUIBase::SLOT_SIZE + 4,
                                          ui::KvIconUIBase::SLOT_SIZE + 4);
    setMask(leftCount);
    setcount(leftCount, totalCount);
}

void IntegralShopItemUI::setMask(std::int32_t leftCount)
{
    m_soldOut = leftCount == 0;
    if (m_mask)
        m_mask->setVisible(m_soldOut);
}

void IntegralShopItemUI::setcount(std::int32_t leftCount, std::int32_t totalCount)
{
    m_leftCount = leftCount;
    m_totalCount = totalCount;
    if (m_textCount)
        m_textCount->setText(ShopGoodsParts::countText(leftCount, totalCount));
}

void IntegralShopItemUI::setIsSelected(bool value)
{
    ui::KvListBar::setIsSelected(value);
    if (!value)
        return;
    std::weak_ptr<scene::DisplayObject> self = shared_from_this();
    ShopGoodsParts::pick(m_leftCount, m_itemCode, "price_mode_coin", m_price, [self](std::int32_t num) {
        if (auto bar = std::dynamic_pointer_cast<IntegralShopItemUI>(self.lock()))
            bar->confirmSelectLevelMap(num);
    });
}

void IntegralShopItemUI::confirmSelectLevelMap(std::int32_t num)
{
    m_shops.sendStoreBuyItem(m_itemCode, ShopManager::USE_INTEGRAL, "", num);
}

void IntegralShopItemUI::destroy()
{
    ui::KvListBar::destroy();
    m_mask.reset();
}

} // namespace kv::shop
