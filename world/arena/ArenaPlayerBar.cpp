/*
 * Builds one row of the arena list and keeps its look in step with the player record, the touch
 * state and the selection. The constructor parses the layout and then fills the row through
 * refreshShow, which can be called again with a newer record. Each state setter passes the new
 * value to the base class first and picks the skin afterwards, because skin() reads the state back
 * from there. A challenge is not handled here but handed to the owner.
 */
#include "world/arena/ArenaPlayerBar.h"

#include "engine/sound/GameSoundManager.h"
#include "game/player/ui/HeadManager.h"
#include "scene/display/Image.h"
#include "scene/display/Sprite.h"
#include "scene/text/TextField.h"
#include "ui/controls/KvImageButton.h"
#include "ui/effect/CommonEffect.h"
#include "ui/kit/AtlasChild.h"
#include "ui/kit/WindowKit.h"
#include "ui/layout/LayoutChild.h"
#include "ui/text/DiversityManager.h"
#include "ui/texture/UITextureCache.h"
#include "world/arena/ArenaAtlas.h"

namespace kv::world {

using namespace net::messages;

ArenaPlayerBar::ArenaPlayerBar(ArenaPlayerBarOwner& owner, std::shared_ptr<RemotePlayerInfo> info, bool own)
    : m_owner(owner)
    , m_own(own)
{
    // The name is registered before buildRow, which fills m_btnCharge from the layout; the null
    // check below covers a layout without it.
    m_members.add("btn_charge", m_btnCharge);
    buildRow(LAYOUT, [this](const ui::LayoutChild& child) { return getOtherComponent(child); });
    if (m_btnCharge) {
        m_btnCharge->setVisible(false);
        m_btnCharge->setTouchable(false);
    }
    refreshShow(std::move(info));
}

std::shared_ptr<scene::DisplayObject> ArenaPlayerBar::getOtherComponent(const ui::LayoutChild& child)
{
    if (auto made = ui::atlasChild(child, ARENA_UI_RES))
        return made;
    if (child.childKind == ui::ChildKind::Placeholder && child.base == ui::LayoutBase::ImageButton)
        return std::static_pointer_cast<scene::DisplayObject>(
            ui::WindowKit::childImageButton(ARENA_UI_RES, child, 0.8));
    return nullptr;
}

// A null record leaves the row as it is. A head index of -1, or a head without a texture, keeps
// the portrait already shown.
void ArenaPlayerBar::refreshShow(const std::shared_ptr<RemotePlayerInfo>& info)
{
    if (!info)
        return;
    m_remotInfo = info;
    showNameAndLevel(info->name, info->level);
    if (m_txtScore)
        m_txtScore->setText(ui::DiversityManager::getString("ArenaUI", "txtScore") + std::to_string(info->totalScore));
    showPlace(info->arenaRank, ARENA_UI_RES, "img" + std::to_string(info->arenaRank));
    if (m_playerHead && info->currHeadIndex != -1)
        if (auto head = game::HeadManager::showHeadTexture(info->currHeadIndex, static_cast<std::int32_t>(info->sex))) {
            m_playerHead->setTexture(std::move(head));
            m_playerHead->readjustSize();
        }
    refreshSkin();
}

std::string_view ArenaPlayerBar::skin() const
{
    if (m_own)
        return "9s_8";
    return isSelected() || isTouchDown() ? "9s_2" : "9s_3";
}

void ArenaPlayerBar::refreshSkin() { showSkin(skin()); }

void ArenaPlayerBar::setIsTouchDown(bool value)
{
    // An unchanged value stops here, so one press plays the click sound once.
    if (value == isTouchDown())
        return;
    KvListBarBase::setIsTouchDown(value);
    if (value)
        engine::GameSoundManager::playEffectSound(ui::CommonEffect::COMMON_CLICK_SOUND_RES);
    refreshSkin();
}

void ArenaPlayerBar::setIsSelected(bool value)
{
    // The list selects the selected row again on a second tap: that tap challenges.
    if (value && isSelected())
        m_owner.onChallenge(*this);
    if (!m_own && m_btnCharge)
        m_btnCharge->setVisible(value);
    KvListBarBase::setIsSelected(value);
    refreshSkin();
}

// With the record gone, ArenaUI::sendChallenge returns early for this row.
void ArenaPlayerBar::destroy()
{
    if (m_playerHead)
        m_playerHead->setTexture(ui::UITextureCache::emptyTexture());
    m_remotInfo.reset();
    KvListBarBase::destroy();
}

} // namespace kv::world
