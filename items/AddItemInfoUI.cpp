/*
 * Builds the card's parts from its layout and fills them with an item's icon and name. A record
 * given to the constructor waits in m_info until onConstructed, when the parts can be filled;
 * setInfo goes through the same fill later, with a code alone.
 */
#include "items/AddItemInfoUI.h"

#include "game/item/GameItemManager.h"
#include "net/messages/records/items.h"
#include "scene/display/Image.h"
#include "scene/text/TextField.h"
#include "ui/icon/IconItem.h"
#include "ui/icon/IconItemAnchorage.h"
#include "ui/texture/CommonAtlas.h"
#include "ui/texture/UITextureCache.h"

namespace kv::items {

AddItemInfoUI::AddItemInfoUI(std::shared_ptr<net::messages::GameItemInfo> info)
    : ui::IconItemUIBase(LAYOUT)
    , m_info(std::move(info))
{
    member("itemAnchorage", m_itemAnchorage);
    member("itemName", m_itemName);
}

AddItemInfoUI::~AddItemInfoUI() = default;

ui::KvUIBase::DisplayObjectPtr AddItemInfoUI::getOtherComponent(const ui::LayoutChild& child)
{
    if (child.childKind == ui::ChildKind::LocationPoint)
        return std::make_shared<scene::Sprite>();
    if (child.name == "itemBg") {
        auto texture = ui::CommonAtlas::getCommonTexture("itemBg");
        // The empty texture stands in when the common atlas has no "itemBg", so the image still
        // exists and takes the layout's size.
        auto image = std::make_shared<scene::Image>(texture ? texture : ui::UITextureCache::emptyTexture());
        image->setWidth(child.width);
        image->setHeight(child.height);
        return image;
    }
    return ui::IconItemUIBase::getOtherComponent(child);
}

void AddItemInfoUI::onConstructed()
{
    if (m_itemName)
        m_itemName->setText("");
    if (m_info)
        fill(m_info->itemCode, m_info);
    // The record serves only the first fill, so the card gives up its share of it here.
    m_info.reset();
}

void AddItemInfoUI::setInfo(std::string_view itemCode) { fill(itemCode, nullptr); }

void AddItemInfoUI::fill(std::string_view itemCode, const std::shared_ptr<net::messages::GameItemInfo>& info)
{
    auto icon = game::GameItemManager::getGameItemIcon(itemCode, info);
    // Returning before anything is touched keeps the old icon and the old name together when no
    // icon can be made.
    if (!icon || !m_itemAnchorage)
        return;
    m_itemAnchorage->clearIcon(true);
    m_itemAnchorage->addIcon(icon);
    if (m_itemName)
        m_itemName->setText(game::GameItemManager::getItemName(itemCode));
}

} // namespace kv::items
