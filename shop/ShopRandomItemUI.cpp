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

constexpr ModeLook kLooks[] = {
    {ShopManager::USE_INTEGRAL, {}, 1, "price_mode_coin"},
    {ShopManager::BUY_MODE_GOLD, "glod1", 0.9, "price_mode_gold"},
    {ShopManager::BUY_MODE_COIN, "coinIcon", 0.9, "price_mode_money"},
    {ShopManager::BUY_MODE_BEER, "beer", 0.585, "price_mode_beer"},
    {ShopManager::BUY_MODE_EXPEDITION, "expedition", 0.9, "price_mode_expegold"},
};

} // namespace

ShopRandomItemUI::ShopRandomItemUI(ShopManager& shops, std::int32_t index)
    : ui::KvListBar(ui::WindowKit::frame(kUiRes, "integralBg"), ui::WindowKit::frame(kUiRes, "integralBg"),
                    ui::WindowKit::frame(kUiRes, "integralBg"))
    , m_shops(shops)
{
    setName("shopGoods_" + std::to_string(index));
    ui::MemberTable members;
    members.add("txtName", m_txtName);
    members.add("txtCost", m_txtCost);
    members.add("textCount", m_textCount);
    members.add("typeIcoin", m_typeIcoin);
    members.add("itemAnchorage", m_itemAnchorage);
    if (ui::LayoutDefPtr layout = ui::LayoutLibrary::find(LAYOUT))
        ui::KvUIBase::parseUISprite(layout.get(), *this, &members, [](const ui::LayoutChild& child) {
            std::shared_ptr<scene::DisplayObject> made = ui::CommonComponentManager::getCommonCompenent(child);
            if (made)
                return made;
            if (child.base == ui::LayoutBase::IconAnchorage)
                return std::static_pointer_cast<scene::DisplayObject>(ShopGoodsParts::iconSlot(child));
            if (child.childKind == ui::ChildKind::LocationPoint)
                return std::static_pointer_cast<scene::DisplayObject>(std::make_shared<scene::Sprite>());
            return made;
        });
    if (m_itemAnchorage)
        m_itemAnchorage->setTouchable(false);
    m_mask = ShopGoodsParts::soldOutCover(*this, m_itemAnchorage.get(), 6, 115, 115);
    for (auto* text : {m_txtName.get(), m_txtCost.get(), m_textCount.get()})
        if (text)
            text->setTouchable(false);
}

void ShopRandomItemUI::setInfo(const std::string& itemCode, std::int32_t leftCount, std::int32_t totalCount,
                               std::int32_t buyType)
{
    m_itemCode = itemCode;
    m_leftCount = leftCount;
    m_totalCount = totalCount;
    m_buyType = buyType;
    setVisible(true);
    setTouchable(true);
    const base::JsonValue* config = game::GameItemManager::getItemConfig(itemCode);
    if (!config)
        return;
    checkTypeAndSetting();
    if (m_itemAnchorage) {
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

void ShopRandomItemUI::setMask(std::int32_t leftCount)
{
    m_soldOut = leftCount == 0;
    if (m_mask)
        m_mask->setVisible(m_soldOut);
}

void ShopRandomItemUI::setcount(std::int32_t leftCount, std::int32_t totalCount)
{
    m_leftCount = leftCount;
    if (m_textCount)
        m_textCount->setText(ShopGoodsParts::countText(leftCount, totalCount));
}

void ShopRandomItemUI::setIsSelected(bool value)
{
    ui::KvListBar::setIsSelected(value);
    if (!value || m_itemCode.empty())
        return;
    std::weak_ptr<scene::DisplayObject> self = shared_from_this();
    ShopGoodsParts::pick(m_leftCount, m_itemCode, m_buyTypeStr, m_price, [self](std::int32_t num) {
        if (auto bar = std::dynamic_pointer_cast<ShopRandomItemUI>(self.lock()))
            bar->confirmSelectLevelMap(num);
    });
}

void ShopRandomItemUI::confirmSelectLevelMap(std::int32_t num)
{
    m_shops.sendStoreBuyItem(m_itemCode, m_buyType, "", num);
}

void ShopRandomItemUI::destroy()
{
    ui::KvListBar::destroy();
    m_typeIcoin.reset();
    m_mask.reset();
}

} // namespace kv::shop
