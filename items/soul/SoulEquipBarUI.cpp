/*
 * Builds one cell of the soul-equip list from its layout and keeps its look in step with
 * fragments, ownership and selection. setFragmentCount drives the progress display and the glow;
 * refreshBG picks the ground, the mask and the control status; onTouchDownEnd carries out that
 * status through the soul model. refreshBG compares the stored count, so a new count has to be
 * stored before it runs. The cell does not listen to the model: a change of owned or used equip
 * shows only once a setter or refreshBG is called.
 */
#include "items/soul/SoulEquipBarUI.h"

#include <cmath>

#include "base/JSONUtil.h"
#include "engine/sound/GameSoundManager.h"
#include "items/RowIconSlot.h"
#include "items/soul/SoulManager.h"
#include "kit/ProgressBar.h"
#include "kit/Scale9Image.h"
#include "net/messages/records/soul.h"
#include "scene/display/Sprite.h"
#include "scene/text/TextField.h"
#include "ui/KvUIBase.h"
#include "ui/KvUIManager.h"
#include "ui/MemberTable.h"
#include "ui/box/MessageManager.h"
#include "ui/common/CommonComponentManager.h"
#include "ui/controls/KvButton.h"
#include "ui/effect/CommonEffect.h"
#include "ui/icon/IconItemAnchorage.h"
#include "ui/icon/ItemIconKinds.h"
#include "ui/icon/KvIconUIBase.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/layout/Placeholders.h"
#include "ui/text/DiversityManager.h"

namespace kv::items {

namespace {

constexpr std::uint32_t kShort = 0x666666;
constexpr std::uint32_t kEnough = 0xFFFFFF;

std::string text(std::string_view key, const std::vector<std::string>& args = {})
{
    return ui::DiversityManager::getString("SoulUI", key, args);
}

} // namespace

SoulEquipBarUI::SoulEquipBarUI(SoulManager& model, SoulEquipBarHost* screen, std::string soulEquipCode)
    : m_model(model)
    , m_screen(screen)
    , m_soulEquipCode(std::move(soulEquipCode))
{
    // Ties layout names to members. If the layout is not found, nothing is parsed and the members
    // stay null, hence the null tests throughout the class.
    ui::MemberTable members;
    members.add("imageBG", m_imageBG);
    members.add("soulItemIcon", m_soulItemIcon);
    members.add("txtFragment", m_txtFragment);
    members.add("fragmentBar", m_fragmentBar);
    members.add("imageUsing", m_imageUsing);
    members.add("imageControl", m_imageControl);
    if (ui::LayoutDefPtr layout = ui::LayoutLibrary::find(LAYOUT))
        ui::KvUIBase::parseUISprite(layout.get(), *this, &members, [](const ui::LayoutChild& child) {
            // Only icon anchorages are made here; for other children the callback returns null.
            std::shared_ptr<scene::DisplayObject> made;
            if (child.base == ui::LayoutBase::IconAnchorage) {
                auto slot = rowIconSlot(child, {});
                // The icon must not take touches, since a tap anywhere on the cell is meant for
                // the cell itself.
                slot->setTouchable(false);
                made = slot;
            }
            return made;
        });
    setName("soulEquipBar_" + m_soulEquipCode);
    // A code without a config row leaves m_maxFragment at 0, which setFragmentCount treats as a
    // need already met.
    if (const base::JsonValue* row = m_model.getSoulEquipConfig(m_soulEquipCode)) {
        m_maxFragment = base::JSONUtil::getInt(row, {"enableSoulEquipFragmentCount"});
        if (m_soulItemIcon)
            if (auto icon = ui::getGameItemIcon(m_model.getSoulEquipFragmentItemCode(m_soulEquipCode), nullptr))
                m_soulItemIcon->addIcon(icon);
    }
    if (m_imageUsing)
        m_imageUsing->setVisible(false);
    if (m_imageControl) {
        m_imageControl->setVisible(false);
        m_imageControl->setLabel("");
        m_imageControl->setTouchable(false);
    }
    // Has to follow the reading of m_maxFragment: with a need of 30 the text becomes "0/30", while
    // earlier it would be "0/0".
    setFragmentCount(0);
    // Measured in the cell's own coordinates and before the mask is added, so the mask takes the
    // size of the laid-out parts.
    scene::Rectangle bounds;
    getBounds(this, bounds);
    // Without the common skin the mask is an empty sprite: the bar still tells owned from not.
    std::shared_ptr<scene::DisplayObject> mask;
    if (auto textures = ui::CommonComponentManager::getScale9Textures("9s_5")) {
        auto image = std::make_shared<kit::Scale9Image>(textures, 1);
        image->setWidth(bounds.width);
        image->setHeight(bounds.height);
        mask = image;
    } else {
        mask = std::make_shared<scene::Sprite>();
    }
    m_mask = mask;
    m_mask->setAlpha(0.5);
    m_mask->setName("mask");
    m_mask->setVisible(false);
    m_mask->setTouchable(false);
    // Added after the layout's children, so it lies above them and dims them.
    addChild(m_mask);
}

// The glow is stopped here too, so that it is disposed of and not merely released with its
// pointer.
SoulEquipBarUI::~SoulEquipBarUI() { stopGlow(); }

scene::DisplayObject* SoulEquipBarUI::mask() const { return m_mask.get(); }

// Resetting the pointer matters as much as the disposal: glowing() and the start of a new glow
// both go by it.
void SoulEquipBarUI::stopGlow()
{
    if (!m_effect)
        return;
    m_effect->removeFromParent();
    m_effect->dispose();
    m_effect.reset();
}

void SoulEquipBarUI::setFragmentCount(std::int32_t count)
{
    // A need of 0 counts as complete, so the bar stays finite.
    const double ratio = m_maxFragment > 0 ? static_cast<double>(count) / m_maxFragment : 1.0;
    // With a need of 30, a count of 12 gives 0.4 and a bar at 40; a count of 45 gives 1.5, capped
    // to 100.
    if (m_fragmentBar)
        m_fragmentBar->setValue(std::min(ratio, 1.0) * 100);
    m_fragmentCount = count;
    if (m_txtFragment)
        m_txtFragment->setText(std::to_string(count) + "/" + std::to_string(m_maxFragment));
    if (count < m_maxFragment) {
        if (m_imageBG)
            m_imageBG->setColor(kShort);
        stopGlow();
        // The count and the bar tell the progress again once fragments fall short.
        if (m_txtFragment)
            m_txtFragment->setVisible(true);
        if (m_fragmentBar)
            m_fragmentBar->setVisible(true);
        return;
    }
    if (m_imageBG)
        m_imageBG->setColor(kEnough);
    // The glow marks an equip that is complete but not yet owned. It starts only when none is
    // held, so repeated counts do not stack effects.
    if (m_model.hasSoulEquip(m_soulEquipCode))
        stopGlow();
    else if (!m_effect)
        m_effect = ui::KvUIManager::showUIEffect(SOUL_EQUIPBAR_CODE, 0, 0, nullptr, -1, {}, this);
    if (m_txtFragment)
        m_txtFragment->setVisible(false);
    if (m_fragmentBar)
        m_fragmentBar->setVisible(false);
}

void SoulEquipBarUI::setIsUsing(bool value)
{
    if (value == m_isUsing)
        return;
    m_isUsing = value;
    if (m_imageUsing)
        m_imageUsing->setVisible(value);
    refreshBG();
}

void SoulEquipBarUI::setShowInfo(const std::shared_ptr<net::messages::SoulEquipInfo>& info)
{
    if (!info)
        return;
    // The count goes first because refreshBG decides on ACTIVATE by comparing it with the need.
    setFragmentCount(info->fragmentCount);
    refreshBG();
}

void SoulEquipBarUI::setIsSelected(bool value)
{
    // The base must take the new value first, since refreshBG asks isSelected().
    KvListBarBase::setIsSelected(value);
    refreshBG();
}

void SoulEquipBarUI::refreshBG()
{
    ++m_refreshCount;
    if (m_imageBG)
        if (auto textures = ui::CommonComponentManager::getScale9Textures(isSelected() ? "9s_2" : "9s_3"))
            m_imageBG->setTextures(textures);
    if (m_imageControl) {
        m_imageControl->setVisible(false);
        m_imageControl->setLabel("");
    }
    // The status is worked out afresh on each refresh. An unselected cell leaves below with
    // MESSAGE_ONLY, so a tap on it previews the equip without acting.
    m_controlStatus = MESSAGE_ONLY;
    const bool owned = m_model.hasSoulEquip(m_soulEquipCode);
    if (m_mask)
        m_mask->setVisible(!owned);
    if (!isSelected())
        return;
    if (owned) {
        if (m_soulEquipCode == m_model.usedSoulEquipCode()) {
            m_controlStatus = IN_USE;
        } else {
            m_controlStatus = EQUIP;
            if (m_imageControl) {
                m_imageControl->setLabel(text("cmdEquip"));
                m_imageControl->setVisible(true);
                if (auto textures = ui::CommonComponentManager::getScale9Textures("scrollBarQuadYL"))
                    m_imageControl->setDefaultSkin(std::make_shared<kit::Scale9Image>(textures, 1));
            }
        }
    } else if (m_fragmentCount >= m_maxFragment) {
        m_controlStatus = ACTIVATE;
        if (m_imageControl) {
            m_imageControl->setLabel(text("cmdActivation"));
            m_imageControl->setVisible(true);
        }
    }
    // A selected cell is shown undimmed even when the equip is not owned.
    if (m_mask)
        m_mask->setVisible(false);
}

void SoulEquipBarUI::onTouchDownEnd()
{
    if (m_screen)
        m_screen->setPlayerSoulEquipShow(m_soulEquipCode);
    // Acts on the status of the last refresh, before the base handler below runs; whatever that
    // handler changes counts from the next tap.
    switch (m_controlStatus) {
    case IN_USE:
        break;
    case EQUIP:
        engine::GameSoundManager::playEffectSound(ui::CommonEffect::COMMON_SOULUI_EQUIP);
        m_model.useSoulEquip(m_soulEquipCode);
        break;
    case ACTIVATE:
        m_model.enableSoulEquip(m_soulEquipCode, true);
        break;
    default:
        // MESSAGE_ONLY is also the status of unselected cells, so the selection is tested to keep
        // the shortage message to the selected one.
        if (isSelected() && m_screen)
            m_screen->showLiteMessage(text("fragmentNotEnough", {std::to_string(m_maxFragment)}));
        break;
    }
    KvListBarBase::onTouchDownEnd();
}

void SoulEquipBarUI::reLogin()
{
    // Ownership is read from the model during this refresh, so the mask reflects the new session
    // only if the model was cleared beforehand.
    setIsSelected(false);
    setFragmentCount(0);
    if (m_imageUsing)
        m_imageUsing->setVisible(false);
    if (m_imageControl) {
        m_imageControl->setVisible(false);
        m_imageControl->setLabel("");
        m_imageControl->setTouchable(false);
    }
    // setFragmentCount(0) hides the text and bar when the need is 0; they are shown again here
    // regardless.
    if (m_txtFragment)
        m_txtFragment->setVisible(true);
    if (m_fragmentBar)
        m_fragmentBar->setVisible(true);
}

} // namespace kv::items
