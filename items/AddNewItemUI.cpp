/*
 * Shows one new item on the leader's model, with two ways in. A SoulEquipGetAnswer fills the
 * window and opens it at once, while prepareWeaponEquip only fills it and showNewWeaponEquip opens
 * it later. Both pass through checkPlayerModel, which reads m_type to decide whether to open, so
 * the type has to be set before that call. onClose drops the effects, and recoveryToInit drops the
 * model and puts the type, flag and name back.
 */
#include "items/AddNewItemUI.h"

#include "base/JSONUtil.h"
#include "engine/core/JugglerManager.h"
#include "game/item/GameItemManager.h"
#include "game/map/GameRole.h"
#include "items/ShowcaseSurroundings.h"
#include "kit/Button.h"
#include "net/GameClient.h"
#include "net/messages/shop/soul.h"
#include "scene/display/Image.h"
#include "scene/text/TextField.h"
#include "scene_events/Event.h"
#include "ui/KvUIManager.h"
#include "ui/common/CommonComponentManager.h"
#include "ui/icon/IconItemAnchorage.h"
#include "ui/kit/WindowKit.h"
#include "ui/text/DiversityManager.h"
#include "ui/widgets/PlayerShowBoothBox.h"

namespace kv::items {

namespace {
constexpr std::string_view kUiList1 = "uiList_1";
}

AddNewItemUI::AddNewItemUI(net::GameClient* client, std::unique_ptr<ShowcaseSurroundings> surroundings)
    : ui::IconItemUIBase(LAYOUT)
    , m_client(client)
    , m_surroundings(std::move(surroundings))
{
    member("img_title", m_imgTitle);
    member("icon", m_icon);
    member("txtName", m_txtName);
    member("btn_ok", m_btnOk);
    member("rolePoint", m_rolePoint);
}

AddNewItemUI::~AddNewItemUI()
{
    // A model can still be standing when the window goes. The other places that destroy it also
    // reset the pointer, so each model is destroyed once.
    if (m_merRole)
        m_merRole->destroy();
}

ui::KvUIBase::DisplayObjectPtr AddNewItemUI::getOtherComponent(const ui::LayoutChild& child)
{
    // The order decides who makes a child: common components first, then images from this window's
    // atlas, then bare location points, and the base class for what is left.
    if (auto common = ui::CommonComponentManager::getCommonCompenent(child))
        return common;
    if (child.base == ui::LayoutBase::Image || child.kind == "UICommonImageTP")
        return ui::WindowKit::childImage(UI_RES, child);
    if (child.childKind == ui::ChildKind::LocationPoint)
        return std::make_shared<scene::Sprite>();
    auto made = ui::IconItemUIBase::getOtherComponent(child);
    // Only the icon slot is shrunk, to four fifths of its size; the base may return null, hence
    // the second test.
    if (child.base == ui::LayoutBase::IconAnchorage && made) {
        made->setScaleX(0.8);
        made->setScaleY(0.8);
    }
    return made;
}

void AddNewItemUI::onConstructed()
{
    if (m_btnOk) {
        m_btnOk->setLabel(ui::DiversityManager::getString("AddNewItemUI", "btn_ok"));
        m_okTap = m_btnOk->subscribe(scene::Event::TRIGGERED, [this](scene::Event&) { onClose(); });
    }
    // Without a client the window still works but never opens by itself on a soul equip answer.
    if (m_client)
        m_commands.push_back(m_client->on<net::messages::SoulEquipGetAnswer>(
            [this](const net::messages::SoulEquipGetAnswer& answer) { onSoulEquipCheck(answer); }));
    if (m_txtName)
        m_txtName->setText("");
}

void AddNewItemUI::onSoulEquipCheck(const net::messages::SoulEquipGetAnswer& answer)
{
    if (!answer.isDone)
        return;
    m_type = TYPE_SOUL;
    // The answer carries only the equip's code, so the name shown is read from the config of the
    // matching fragment item.
    const std::string fragment =
        m_surroundings ? m_surroundings->soulEquipFragmentItemCode(answer.soulEquipCode) : std::string();
    const std::string name = base::JSONUtil::getStr(game::GameItemManager::getItemConfig(fragment), {"name"});
    checkPlayerModel(0, answer.soulEquipCode, name);
}

void AddNewItemUI::checkPlayerModel(std::int32_t kind, std::string_view code, std::string_view name)
{
    // Kind 0 is the soul equip and swaps the title picture; for another kind the title stays as it
    // was.
    if (kind == 0 && m_imgTitle)
        m_imgTitle->setTexture(ui::WindowKit::frame(UI_RES, "img_soul"));
    // The previous model is taken down first, otherwise a second item would leave two heroes
    // standing on rolePoint.
    if (m_merRole) {
        m_merRole->destroy();
        m_merRole->removeFromParent(true);
        m_merRole.reset();
    }
    const std::string leader = m_surroundings ? m_surroundings->leaderMerId() : std::string();
    m_merRole = game::GameMercenary::create(leader, ui::PlayerShowBoothBox::roleTextureManager());
    if (m_merRole) {
        m_merRole->addToJuggler(engine::JugglerManager::uiJuggler());
        m_merRole->setSoulEquip(code);
    }
    if (m_icon)
        m_icon->setVisible(false);
    if (m_rolePoint) {
        m_rolePoint->setVisible(true);
        if (m_merRole)
            m_rolePoint->addChild(m_merRole);
    }
    if (m_txtName)
        m_txtName->setText(name);
    // A weapon showcase stays closed here and waits for showNewWeaponEquip; a soul equip opens
    // straight away.
    if (m_type != TYPE_WEAPON)
        ui::KvUIManager::showUI(REG_UI_NAME, true, true, kUiList1);
}

void AddNewItemUI::prepareWeaponEquip(std::string_view itemCode, std::string_view name)
{
    m_type = TYPE_WEAPON;
    checkPlayerModel(1, itemCode, name);
    m_weaponFilled = true;
}

void AddNewItemUI::showNewWeaponEquip()
{
    // Nothing fills a weapon showcase yet: an empty pop-up would only puzzle the player.
    if (m_type != TYPE_WEAPON || !m_weaponFilled)
        return;
    // The fill is used up by one opening, so a second call without a new prepareWeaponEquip shows
    // nothing.
    m_weaponFilled = false;
    ui::KvUIManager::showUI(REG_UI_NAME, true, true, kUiList1);
}

void AddNewItemUI::onShowUI()
{
    ui::IconItemUIBase::onShowUI();
    // The window can be shown again without onClose having run, so an effect left from the last
    // showing is removed before the new one is made.
    if (m_upEff)
        m_upEff->removeFromParent(true);
    m_upEff = ui::KvUIManager::showUIEffect(C_NEWITEM_EFF_UP, 0, 0, this, -1);
}

void AddNewItemUI::recoveryToInit()
{
    if (m_merRole) {
        m_merRole->destroy();
        m_merRole->removeFromParent(true);
        m_merRole.reset();
    }
    m_type = TYPE_WEAPON;
    m_weaponFilled = false;
    if (m_txtName)
        m_txtName->setText("");
}

void AddNewItemUI::onClose()
{
    // The loop goes over the addresses of the two members, so reset clears the members themselves
    // and not copies.
    for (auto* effect : {&m_upEff, &m_downEff}) {
        if (*effect) {
            (*effect)->removeFromParent(true);
            effect->reset();
        }
    }
    ui::KvUIManager::closeUI(REG_UI_NAME);
}

} // namespace kv::items
