/*
 * Draws one equip cell and keeps its icon, skin and glow in step with the equip it holds. The
 * constructor and setItemInfo both end in showIcon and refreshItemLevelShow, and the latter
 * decides the glow by comparing the model's fragment counts with the equip's needs. The cell does
 * not listen for fragment changes itself, so refreshItemLevelShow has to be called when the counts
 * change. The model is held by reference and must outlive the cell.
 */
#include "items/weapons/WeaponEquipBar.h"

#include "base/JSONUtil.h"
#include "game/weapon/PlayerWeaponManager.h"
#include "items/RowIconSlot.h"
#include "kit/Scale9Image.h"
#include "net/messages/records/items.h"
#include "scene/display/Image.h"
#include "ui/KvUIBase.h"
#include "ui/KvUIManager.h"
#include "ui/MemberTable.h"
#include "ui/common/CommonComponentManager.h"
#include "ui/controls/KvSTLTextField.h"
#include "ui/icon/IconItemAnchorage.h"
#include "ui/icon/ItemIconKinds.h"
#include "ui/icon/KvIconUIBase.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/layout/Placeholders.h"

namespace kv::items {

WeaponEquipBar::WeaponEquipBar(game::PlayerWeaponManager& model, std::string code, ItemInfoPtr info)
    : m_model(model)
    , m_weaponEquipCode(std::move(code))
{
    ui::MemberTable members;
    members.add("bgBox", m_bgBox);
    members.add("iconAnc", m_iconAnc);
    members.add("txtLv", m_txtLv);
    members.add("imgLvBG", m_imgLvBG);
    if (ui::LayoutDefPtr layout = ui::LayoutLibrary::find(LAYOUT))
        ui::KvUIBase::parseUISprite(layout.get(), *this, &members, [](const ui::LayoutChild& child) {
            std::shared_ptr<scene::DisplayObject> made;
            if (child.base == ui::LayoutBase::IconAnchorage) {
                // The icon slot takes no touches and its drag is locked, so it serves purely as a
                // picture within the cell.
                auto slot = rowIconSlot(child, {.labelAndRank = false, .lockDrag = true});
                slot->setTouchable(false);
                made = slot;
            }
            return made;
        });
    if (m_txtLv)
        m_txtLv->setVisible(false);
    if (m_imgLvBG)
        m_imgLvBG->setVisible(false);
    setName("equipBar_" + m_weaponEquipCode);
    // With an info, its own item code replaces the one passed in; without one, the icon is drawn
    // from the code alone.
    if (info) {
        setItemInfo(info);
    } else {
        showIcon();
        refreshItemLevelShow();
    }
}

WeaponEquipBar::~WeaponEquipBar() = default;

// A cell without item info reports level 0.
std::int32_t WeaponEquipBar::equipItemLevel() const
{
    return m_weaponEquipInfo ? static_cast<std::int32_t>(m_weaponEquipInfo->level) : 0;
}

void WeaponEquipBar::showIcon()
{
    if (!m_iconAnc)
        return;
    m_iconAnc->clearIcon(true);
    if (auto icon = ui::getGameItemIcon(m_weaponEquipCode, m_weaponEquipInfo))
        m_iconAnc->addIcon(icon);
}

// A null info is ignored and the cell keeps what it showed; it does not clear the cell.
void WeaponEquipBar::setItemInfo(const ItemInfoPtr& info)
{
    if (!info)
        return;
    m_weaponEquipCode = info->itemCode;
    m_weaponEquipInfo = info;
    showIcon();
    refreshItemLevelShow();
}

void WeaponEquipBar::refreshItemLevelShow()
{
    showEff();
    if (m_txtLv)
        m_txtLv->setVisible(false);
    if (m_imgLvBG)
        m_imgLvBG->setVisible(false);
}

// An equip unknown to the table counts as not sufficing. With needs of 2 and 3 and holdings of 2
// and 1, the first passes because equal is enough, and the second gives false.
bool WeaponEquipBar::fragmentsSuffice() const
{
    const base::JsonValue* row = m_model.table().getWeaponEquipConfig(m_weaponEquipCode);
    if (!row)
        return false;
    const base::JsonValue* need = base::JSONUtil::getObject(row, {"fragmentItemCode"});
    if (need && need->IsObject())
        for (const auto& [key, value] : need->GetObject())
            if (m_model.getWeaponFragmentCount(key.GetString()) < base::JSONUtil::toNumber(value))
                return false;
    return true;
}

void WeaponEquipBar::showEff()
{
    const bool suffice = fragmentsSuffice();
    // One glow at most: a refresh keeps the running one, a shortage ends it.
    if (suffice && !m_glow) {
        // If the effect cannot be made the pointer stays null, so the next refresh tries again.
        m_glow = ui::KvUIManager::showUIEffect(EFF_CODE, 0, 0, nullptr, -1, {}, this);
    } else if (!suffice && m_glow) {
        m_glow->removeFromParent();
        m_glow->dispose();
        m_glow.reset();
    }
}

// The name is kept even when no textures are found for it, so skin() tells what was asked for.
void WeaponEquipBar::setSkin(std::string_view skin)
{
    m_skin = skin;
    if (m_bgBox)
        if (auto textures = ui::CommonComponentManager::getScale9Textures(skin))
            m_bgBox->setTextures(textures);
}

void WeaponEquipBar::setIsSelected(bool value)
{
    if (value == isSelected())
        return;
    KvListBarBase::setIsSelected(value);
    setSkin(value ? "9s_2" : "9s_3");
}

// A selected cell already wears the pressed skin, so the touch leaves it alone; otherwise lifting
// the finger would put the plain skin on a cell that is still selected.
void WeaponEquipBar::setIsTouchDown(bool value)
{
    if (value == isTouchDown())
        return;
    KvListBarBase::setIsTouchDown(value);
    if (!isSelected())
        setSkin(value ? "9s_2" : "9s_3");
}

void WeaponEquipBar::destroy()
{
    KvListBarBase::destroy();
    if (m_iconAnc)
        m_iconAnc->destory();
    m_weaponEquipInfo.reset();
    // The glow was started by this cell, so it is taken off and disposed here and not left
    // running.
    if (m_glow) {
        m_glow->removeFromParent();
        m_glow->dispose();
        m_glow.reset();
    }
    removeFromParent();
}

} // namespace kv::items
