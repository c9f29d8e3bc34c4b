/*
 * Builds one bar of a hero list, for the player's own role or for a mercenary, and shows a needle
 * on it while it is pressed or selected. The constructor parses the layout into the member fields,
 * hides the overlays, looks up the mercenary's config and then fills the icon slot, which may need
 * that config. Later touch and selection changes go through the base class, whose state decides
 * whether the needle shows.
 */
#include "items/equip/EquipMerIconBar.h"

#include "game/hero/MercenaryManager.h"
#include "game/item/GameItemManager.h"
#include "game/player/LocalPlayerManager.h"
#include "game/player/ui/HeadManager.h"
#include "net/messages/records/player.h"
#include "scene/display/Image.h"
#include "scene/display/Sprite.h"
#include "ui/KvUIBase.h"
#include "ui/icon/IconItem.h"
#include "ui/icon/IconItemAnchorage.h"
#include "ui/icon/UIIconItemBase.h"
#include "ui/kit/WindowKit.h"
#include "ui/layout/LayoutChild.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/layout/Placeholders.h"

namespace kv::items {

namespace {
constexpr std::string_view EQUIP_UI_RES = "ui/equip/equip.atf";
constexpr std::int32_t SLOT_SIZE = 100;
} // namespace

EquipMerIconBar::EquipMerIconBar(std::string merId, bool isRole)
    : m_merid(std::move(merId))
    , m_isRole(isRole)
{
    // Registered before the parse, which fills these fields by layout name. A field can stay null,
    // so later uses check it first.
    m_members.add("iconItem", m_iconItem);
    m_members.add("upImage", m_upImage);
    m_members.add("needle", m_needle);
    ui::KvUIBase::parseUISprite(ui::LayoutLibrary::get(LAYOUT).get(), *this, &m_members,
                                [this](const ui::LayoutChild& child) { return getOtherComponent(child); }, {});
    if (m_upImage)
        m_upImage->setVisible(false);
    if (m_needle) {
        m_needle->setVisible(false);
        m_needle->setTouchable(false);
    }
    m_mConfig = game::MercenaryManager::getMercenaryConfig(m_merid);
    // With id "205" a mercenary's bar is named "merBar_205"; the role's bar is "roleBar" whatever
    // its id.
    setName(m_isRole ? std::string("roleBar") : "merBar_" + m_merid);
    setIcon(m_merid, m_isRole);
}

std::shared_ptr<scene::DisplayObject> EquipMerIconBar::getOtherComponent(const ui::LayoutChild& child)
{
    if (child.childKind == ui::ChildKind::Placeholder && child.base == ui::LayoutBase::IconAnchorage) {
        return ui::IconItemAnchorage::fromLayout(child);
    }
    if (child.childKind == ui::ChildKind::Placeholder && child.base == ui::LayoutBase::Image)
        return std::static_pointer_cast<scene::DisplayObject>(
            ui::WindowKit::childImage(EQUIP_UI_RES, child, ui::WindowKit::Size::Frame));
    if (child.childKind == ui::ChildKind::LocationPoint)
        return std::make_shared<scene::Sprite>();
    return nullptr;
}

std::int32_t EquipMerIconBar::mercenaryRank() const
{
    return m_mConfig ? base::JSONUtil::getInt(m_mConfig, {"rank"}) : 0;
}

void EquipMerIconBar::setIcon(std::string_view merId, bool isRole)
{
    if (!m_iconItem)
        return;
    if (isRole) {
        const auto& info = game::LocalPlayerManager::localPlayerInfo();
        auto head = game::HeadManager::showHeadDisplay(info ? info->currHeadIndex : 0, "");
        // The role's head goes in as a plain child, not through addIcon. The slot's automatic
        // background is turned off even when no head comes back.
        m_iconItem->setAutoShowAnchorageBg(false);
        if (head) {
            head->setY(-5);
            head->setTouchable(false);
            m_iconItem->addChild(head);
        }
        return;
    }
    if (game::GameItemManager::getItemConfig(merId)) {
        // Once an item config exists, a null icon leaves the slot as it is; the head picture below
        // is not tried.
        if (auto icon = game::GameItemManager::getGameItemIcon(merId))
            m_iconItem->addIcon(icon);
        return;
    }
    // A hero whose id names no card: its head picture from the hero table stands for it.
    const std::string head = base::JSONUtil::getStr(m_mConfig, {"headIconRes"});
    if (head.empty())
        return;
    auto picture = std::make_shared<ui::UIIconItemBase>();
    picture->setIconTextureByFrameUrd(head);
    picture->setTouchable(false);
    m_iconItem->addIcon(picture);
}

void EquipMerIconBar::setNeedleShow()
{
    // Either state is enough: releasing a selected bar makes isTouchDown() false, but the needle
    // stays.
    if (m_needle)
        m_needle->setVisible(isTouchDown() || isSelected());
}

void EquipMerIconBar::setIsSelected(bool value)
{
    if (value == isSelected())
        return;
    // The base must store the value first, because setNeedleShow reads it back through
    // isSelected().
    KvListBarBase::setIsSelected(value);
    setNeedleShow();
}

void EquipMerIconBar::setIsTouchDown(bool value)
{
    if (value == isTouchDown())
        return;
    KvListBarBase::setIsTouchDown(value);
    setNeedleShow();
}

} // namespace kv::items
