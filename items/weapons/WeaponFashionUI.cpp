/*
 * Builds one list cell from its layout and keeps its frame, equip button and in-use mark in step
 * with selection and server answers. A tap raises WEAPON_CLICK_FASHION, which the detail pop-up
 * turns into a preview, while a press on the equip button sends a request for the held instance.
 * The mark is not set on that press: it waits for the answer, which goes through onWeaponCheckOne.
 * Parts the layout lacks stay null, so they are tested before use.
 */
#include "items/weapons/WeaponFashionUI.h"

#include "game/weapon/PlayerWeaponManager.h"
#include "items/weapons/WeaponBoxUI.h"
#include "kit/Scale9Image.h"
#include "net/GameClient.h"
#include "net/messages/bag/equip.h"
#include "net/messages/records/items.h"
#include "scene/display/Image.h"
#include "scene_events/Event.h"
#include "ui/KvUIBase.h"
#include "ui/MemberTable.h"
#include "ui/common/CommonComponentManager.h"
#include "ui/controls/KvButton.h"
#include "ui/icon/IconItem.h"
#include "ui/icon/IconItemAnchorage.h"
#include "ui/icon/ItemIconKinds.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/layout/Placeholders.h"

namespace kv::items {

using net::messages::UseWeaponEquipAnswer;
using net::messages::UseWeaponEquipRequest;

WeaponFashionUI::WeaponFashionUI(std::string code, ItemInfoPtr itemInfo, game::WeaponSurroundings& world,
                                 net::GameClient* client, const WeaponBoxUI* screen)
    : m_itemCode(std::move(code))
    , m_itemInfo(std::move(itemInfo))
    , m_screen(screen)
    , m_world(world)
{
    // The table ties layout names to the fields and has to be filled before the parse that assigns
    // them; without the layout all four stay null.
    ui::MemberTable members;
    members.add("bgBox", m_bgBox);
    members.add("iconBag", m_iconBag);
    members.add("cmdZB", m_cmdZB);
    members.add("imageUsing", m_imageUsing);
    if (ui::LayoutDefPtr layout = ui::LayoutLibrary::find(LAYOUT))
        ui::KvUIBase::parseUISprite(layout.get(), *this, &members, [](const ui::LayoutChild& child) {
            std::shared_ptr<scene::DisplayObject> made;
            if (child.base == ui::LayoutBase::IconAnchorage) {
                auto slot = ui::IconItemAnchorage::fromLayout(child);
                slot->setX(child.x);
                slot->setY(child.y);
                made = slot;
            }
            return made;
        });
    setName("fashion_" + m_itemCode);
    if (m_iconBag)
        if (auto icon = ui::getGameItemIcon(m_itemCode, m_itemInfo))
            m_iconBag->addIcon(icon);
    if (m_cmdZB) {
        m_cmdZB->setVisible(false);
        m_zbListener = m_cmdZB->subscribe(scene::Event::TRIGGERED, [this](scene::Event& event) {
            onClickZB();
            // The tap is the button's, not the cell's.
            event.stopPropagation();
        });
    }
    if (client)
        m_answer =
            client->on<UseWeaponEquipAnswer>([this](const UseWeaponEquipAnswer& answer) { onWeaponCheckOne(answer); });
    if (m_imageUsing)
        m_imageUsing->setVisible(false);
}

WeaponFashionUI::~WeaponFashionUI() = default;

void WeaponFashionUI::setIsSelected(bool value)
{
    KvListBarBase::setIsSelected(value);
    refreshBG(value);
}

void WeaponFashionUI::onTouchDownEnd()
{
    KvListBarBase::onTouchDownEnd();
    dispatchEventWith(WEAPON_CLICK_FASHION);
}

void WeaponFashionUI::setIsUse(bool value)
{
    m_isUse = value;
    if (m_imageUsing)
        m_imageUsing->setVisible(value);
}

void WeaponFashionUI::onClickZB()
{
    // The fallback cell of an equip not held has no instance to wear.
    if (m_itemInfo) {
        auto request = std::make_shared<UseWeaponEquipRequest>();
        request->weaponEquipId = m_itemInfo->itemId;
        m_world.send(request);
    }
    if (m_cmdZB)
        m_cmdZB->setVisible(false);
    m_isS = true;
}

// The answer is compared by instance id, not by item code, so a cell whose id differs drops its
// mark when another equip is put on. An answer without weapon info, or a cell without a held
// instance, also gives false.
void WeaponFashionUI::onWeaponCheckOne(const UseWeaponEquipAnswer& answer)
{
    setIsUse(answer.weaponInfo && m_itemInfo && answer.weaponInfo->weaponEquipItemId == m_itemInfo->itemId);
}

// m_isS holds back the button for one refresh after a press. onClickZB sets it, the next
// setIsSelected(true) then keeps the button hidden and resets it, and the selection after that may
// show the button again if the screen still does not list the equip.
void WeaponFashionUI::refreshBG(bool isSelect)
{
    if (m_bgBox)
        if (auto textures = ui::CommonComponentManager::getScale9Textures(isSelect ? "9s_2" : "9s_3"))
            m_bgBox->setTextures(textures);
    if (m_cmdZB)
        m_cmdZB->setVisible(isSelect && !(m_screen && m_screen->isHaveFashion(m_itemCode)) && !m_isS);
    m_isS = false;
}

void WeaponFashionUI::destroy()
{
    // Both callbacks capture this, so their subscriptions are dropped before the rest of the cell
    // is taken down.
    m_answer = {};
    m_zbListener = {};
    if (m_iconBag)
        if (auto* icon = dynamic_cast<ui::IconItem*>(m_iconBag->uiIcon().get()))
            icon->setIconUpPrompt(false);
    KvListBarBase::destroy();
}

} // namespace kv::items
