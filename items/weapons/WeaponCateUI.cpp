/*
 * Builds and runs one row of the weapon list from its layout and the weapon model. The constructor
 * binds the layout's children to members and hooks the two buttons; setWeaponId then gives the row
 * its weapon and fills the icon, role mark, radar and opening text, while refreshShow redoes the
 * part that depends on the worn equip. The activation flag has to be set before isButtonZB runs,
 * because that method reads it to choose what the row offers. Clicks on the buttons send slot
 * requests through the model and leave the row's own look as it was.
 */
#include "items/weapons/WeaponCateUI.h"

#include "base/JSONUtil.h"
#include "game/weapon/PlayerWeaponManager.h"
#include "items/RowIconSlot.h"
#include "kit/Scale9Image.h"
#include "scene/display/Image.h"
#include "scene/filters/ColorMatrixFilter.h"
#include "scene/touch/TouchEvent.h"
#include "ui/KvUIBase.h"
#include "ui/KvUIManager.h"
#include "ui/MemberTable.h"
#include "ui/box/MessageManager.h"
#include "ui/common/CommonComponentManager.h"
#include "ui/controls/KvButton.h"
#include "ui/controls/KvSTLTextField.h"
#include "ui/icon/IconItem.h"
#include "ui/icon/IconItemAnchorage.h"
#include "ui/icon/ItemIconKinds.h"
#include "ui/icon/KvIconUIBase.h"
#include "ui/kit/WindowKit.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/layout/Placeholders.h"
#include "ui/text/DiversityManager.h"
#include "ui/texture/CommonAtlas.h"
#include "ui/texture/UITextureCache.h"

namespace kv::items {

namespace {

constexpr std::string_view WEAPON_UI_RES = "ui/weaponUI/weaponUI.atf";

// Empty pieces are kept, so a piece's position stays its index: "a||b" cut at '|' gives "a", ""
// and "b", and a text without the separator comes back as one piece.
std::vector<std::string> split(const std::string& text, char by)
{
    std::vector<std::string> parts;
    std::string part;
    for (char c : text) {
        if (c == by) {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    // The piece after the last separator has nothing behind it to push it in the loop, so it is
    // added here.
    parts.push_back(part);
    return parts;
}

} // namespace

WeaponCateUI::WeaponCateUI(WeaponScreenContext context)
    : m_context(context)
{
    ui::MemberTable members;
    members.add("cmdXX", m_cmdXX);
    members.add("cmdZB", m_cmdZB);
    members.add("iconBag", m_iconBag);
    members.add("radarImage", m_radarImage);
    members.add("imgNew", m_imgNew);
    members.add("bgBox", m_bgBox);
    members.add("openText", m_openText);
    if (ui::LayoutDefPtr layout = ui::LayoutLibrary::find(LAYOUT))
        ui::KvUIBase::parseUISprite(layout.get(), *this, &members, [](const ui::LayoutChild& child) {
            std::shared_ptr<scene::DisplayObject> made;
            // The radar and the new mark start empty because setWeaponId and setNewImage choose
            // their textures later. Other images take the atlas texture their layout child names,
            // and a name the atlas lacks falls back to the empty texture.
            if (child.base == ui::LayoutBase::Image) {
                std::shared_ptr<scene::Texture> texture =
                    child.name == "radarImage" || child.name == "imgNew"
                        ? ui::UITextureCache::emptyTexture()
                        : ui::CommonAtlas::getCommonTexture(ui::KvUIImageBase::of(child).imageName.value_or(""));
                if (!texture)
                    texture = ui::UITextureCache::emptyTexture();
                auto image = std::make_shared<scene::Image>(texture);
                image->setX(child.x);
                image->setY(child.y);
                image->setWidth(child.width);
                image->setHeight(child.height);
                made = image;
            } else if (child.base == ui::LayoutBase::IconAnchorage) {
                made = rowIconSlot(child, {.anchorageBg = false});
            }
            return made;
        });
    refreshBG();
    // The role mark is made here and not bound from the layout, so it exists even when the layout
    // is not found; refreshShow relies on that and uses it without a null test.
    m_merImage = std::make_shared<scene::Image>(ui::UITextureCache::emptyTexture());
    m_merImage->setX(138);
    m_merImage->setY(85);
    m_merImage->setTouchable(false);
    addChild(m_merImage);
    if (m_bgBox)
        m_bgBox->setTouchable(true);
    if (m_iconBag)
        m_iconBag->setTouchable(false);
    if (m_radarImage)
        m_radarImage->setTouchable(false);
    // Both buttons stay hidden until isButtonZB chooses between them.
    for (const auto& [button, key] : {std::pair{m_cmdZB, "equip"}, std::pair{m_cmdXX, "unequip"}})
        if (button) {
            button->setVisible(false);
            button->setLabel(ui::DiversityManager::getString("weaponUI", key));
        }
    if (m_imgNew)
        m_imgNew->setVisible(false);
    if (m_cmdXX)
        m_xxListener = m_cmdXX->subscribe(scene::Event::TRIGGERED, [this](scene::Event&) { onClickXX(); });
    if (m_cmdZB)
        m_zbListener = m_cmdZB->subscribe(scene::Event::TRIGGERED, [this](scene::Event&) { onClickZB(); });
}

WeaponCateUI::~WeaponCateUI() = default;

// The id is stored before anything else because refreshShow looks up the equip and the role by it.
void WeaponCateUI::setWeaponId(const std::string& v)
{
    m_weaponId = v;
    setName("weaponRow_" + v);
    // Each row's buttons, icon and text answer to their own names: a player script taps or reads this weapon's.
    if (m_openText)
        m_openText->setName("openText_" + v);
    if (m_cmdZB)
        m_cmdZB->setName("cmdZB_" + v);
    if (m_cmdXX)
        m_cmdXX->setName("cmdXX_" + v);
    if (m_iconBag) {
        m_iconBag->setUserData(v);
        m_iconBag->setName("iconBag_" + v);
    }
    refreshShow();
    if (m_radarImage) {
        auto radar = ui::WindowKit::frame(WEAPON_UI_RES, v + "_Radar");
        m_radarImage->setTexture(radar ? radar : ui::UITextureCache::emptyTexture());
    }
    const base::JsonValue* row = m_context.model.table().getConfig(v);
    const std::int32_t rank = base::JSONUtil::getInt(row, {"openNeedEquipRank"});
    // The rank is an index into the parts of one text: with "a|b|c", rank 2 gives "c", while rank
    // 3 or a negative rank gives an empty text.
    const std::vector<std::string> parts = split(ui::DiversityManager::getString("weaponUI", "rankText"), '|');
    // Past the end of the parts the row says nothing rather than something wrong.
    m_openTextValue = rank >= 0 && static_cast<std::size_t>(rank) < parts.size() ? parts[static_cast<std::size_t>(rank)]
                                                                                 : std::string();
    if (m_openText)
        m_openText->setText(m_openTextValue);
}

// Shows the equip the weapon wears, or the table's first item for the weapon when it wears none.
// The code chosen here is also the one onTouch hands to the detail window, so it has to be
// refreshed when the worn equip changes.
void WeaponCateUI::refreshShow()
{
    if (const auto worn = m_context.model.getWeaponEquipItemInfoById(m_weaponId))
        m_itemCode = worn->itemCode;
    else
        m_itemCode = m_context.model.table().getWeaponFirthItemCode(m_weaponId).value_or("");
    if (m_iconBag) {
        m_iconBag->clearIcon(true);
        if (!m_itemCode.empty())
            if (auto icon = ui::getGameItemIcon(m_itemCode, nullptr))
                m_iconBag->addIcon(icon);
    }
    const base::JsonValue* row = m_context.model.table().getConfig(m_weaponId);
    const std::string_view role = LateralityTypeList::getLateralityStr(base::JSONUtil::getInt(row, {"laterality"}));
    auto texture = role.empty() ? nullptr : ui::CommonAtlas::getCommonTexture(role);
    // A weapon without a role text, or with one the atlas does not know, gets the empty texture,
    // so a row given another weapon does not keep the former mark.
    m_merImage->setTexture(texture ? texture : ui::UITextureCache::emptyTexture());
    m_merImage->readjustSize();
    // The icon has just been replaced, so its up prompt has to be switched off again on the new
    // one.
    refurbishIcon();
}

void WeaponCateUI::refurbishIcon()
{
    if (auto* icon = m_iconBag ? dynamic_cast<ui::IconItem*>(m_iconBag->uiIcon().get()) : nullptr)
        icon->setIconUpPrompt(false);
}

// A new row counts as activated, so a first call with true changes nothing and a first call with
// false greys the icon and locks its drag. The buttons are not touched here: isButtonZB has to
// follow for them to match the new flag.
void WeaponCateUI::setIsActivation(bool value)
{
    if (value == m_isActivation)
        return;
    m_isActivation = value;
    if (!m_iconBag)
        return;
    if (value) {
        // The filter is disposed while the icon still holds it; once it is taken off, the row has
        // no other reference to it.
        if (m_iconBag->filter()) {
            m_iconBag->filter()->dispose();
            m_iconBag->setFilter(nullptr);
        }
        m_iconBag->setLockDrag(false);
    } else {
        auto filter = std::make_shared<scene::ColorMatrixFilter>();
        filter->adjustSaturation(-1);
        filter->adjustContrast(-0.7);
        m_iconBag->setFilter(filter);
        m_iconBag->setLockDrag(true);
    }
}

// Shows one of three things: unequip when b is true, equip when b is false and the weapon is
// activated, and otherwise the text that tells what opens it.
void WeaponCateUI::isButtonZB(bool b)
{
    m_isZB = b;
    if (m_cmdXX)
        m_cmdXX->setVisible(b);
    if (m_cmdZB)
        m_cmdZB->setVisible(!b && m_isActivation);
    // Reads the visibility just set above, so this step has to stay last. A button absent from the
    // layout counts as hidden, and the text then takes its place.
    if (m_openText)
        m_openText->setVisible(!(m_cmdXX && m_cmdXX->visible()) && !(m_cmdZB && m_cmdZB->visible()));
}

bool WeaponCateUI::openTextShown() const { return m_openText && m_openText->visible(); }
const std::string& WeaponCateUI::openTextValue() const { return m_openTextValue; }

void WeaponCateUI::refreshBG()
{
    if (!m_bgBox)
        return;
    if (auto textures = ui::CommonComponentManager::getScale9Textures(isTouchDown() ? "9s_2" : "9s_3"))
        m_bgBox->setTextures(textures);
}

// The base stores the new state first, because refreshBG picks the skin from isTouchDown().
void WeaponCateUI::setIsTouchDown(bool value)
{
    if (value == isTouchDown())
        return;
    KvListBarBase::setIsTouchDown(value);
    refreshBG();
}

void WeaponCateUI::onTouchDownEnd()
{
    KvListBarBase::onTouchDownEnd();
    refreshBG();
}

// Opens the detail when a touch ends on the row without having scrolled. A touch whose target is a
// button is left to that button's own listener, so equipping does not open the detail as well.
void WeaponCateUI::onTouch(scene::TouchEvent& e)
{
    scene::Touch* touch = e.getTouch(this);
    const bool ended = touch && touch->phase() == scene::TouchPhase::ENDED;
    // The base row tells a tap from a scroll and forgets the move once the touch ends.
    const bool scrolled = ended && moved();
    KvListBarBase::onTouch(e);
    if (m_weaponId.empty() || !ended || scrolled || dynamic_cast<ui::KvButton*>(e.target()))
        return;
    // The detail is asked for whether or not the row carries a new mark; the mark goes away only
    // once the detail reports that it opened.
    if (!m_context.links || !m_context.links->showWeaponDetail(m_weaponId, m_itemCode) || !m_weapequipEff)
        return;
    // The mark may be the layout's own image, which is reused and therefore just hidden. A
    // separate effect belongs to this one showing and is removed and disposed.
    if (m_weapequipEff == m_imgNew) {
        m_imgNew->setVisible(false);
    } else {
        m_weapequipEff->removeFromParent();
        m_weapequipEff->dispose();
    }
    m_weapequipEff.reset();
}

// Finds the slot that holds this weapon and asks for it to be emptied; the position in the list is
// the slot number sent, so a weapon at index 1 sends 1. A weapon in no slot sends nothing.
void WeaponCateUI::onClickXX()
{
    if (m_weaponId.empty() || !m_isActivation)
        return;
    const auto& slots = m_context.model.equipedWeapons();
    for (std::size_t i = 0; i < slots.size() && i < game::PlayerWeaponManager::SLOT_COUNT; ++i)
        if (slots[i] == m_weaponId) {
            m_context.model.sendUseWeaponRequest(static_cast<std::int32_t>(i), "");
            return;
        }
}

// Asks for the weapon to be put in an open empty slot, or tells the player that there is none. The
// test is whether a slot was found, not its number, so slot 0 is accepted too.
void WeaponCateUI::onClickZB()
{
    if (m_weaponId.empty() || !m_isActivation)
        return;
    // The slot found is the one asked for: the world fills the slot the request names.
    if (const auto slot = m_context.model.openEmptySlot()) {
        m_context.model.sendUseWeaponRequest(static_cast<std::int32_t>(*slot), m_weaponId);
        return;
    }
    m_context.model.surroundings().showLiteMessage(ui::DiversityManager::getString("weaponUI", "noCate"));
}

// Does nothing while a mark is present, so repeated calls do not stack effects. When the effect
// cannot be made, the member points at the layout image instead, which keeps hasNewImage true and
// lets onTouch clear either kind.
void WeaponCateUI::setNewImage()
{
    if (m_weapequipEff)
        return;
    m_weapequipEff = ui::KvUIManager::showUIEffect(C_NEWWEAPONEQUIP_EFF, 0, 0, nullptr, -1, {}, this);
    // Without the effect the row still shows its mark.
    if (!m_weapequipEff && m_imgNew) {
        auto mark = ui::CommonAtlas::getCommonTexture("newArea");
        m_imgNew->setTexture(mark ? mark : ui::UITextureCache::emptyTexture());
        m_imgNew->setVisible(true);
        m_weapequipEff = m_imgNew;
    }
}

// The click handlers hold a bare pointer to this row, so they are dropped before the base takes
// the row down.
void WeaponCateUI::destroy()
{
    m_zbListener.reset();
    m_xxListener.reset();
    KvListBarBase::destroy();
}

} // namespace kv::items
