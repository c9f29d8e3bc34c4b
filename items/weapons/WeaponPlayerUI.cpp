/*
 * Draws a character standing on a common stand image and replaces it on request. The stand is
 * placed once in the constructor, while the character lives under its own point above it, so
 * clearing the character leaves the stand. showPlayerModel clears the old model before building
 * the next, and a null look therefore just empties the preview.
 */
#include "items/weapons/WeaponPlayerUI.h"

#include <cmath>

#include "engine/core/JugglerManager.h"
#include "engine/core/KvActDirDisplay.h"
#include "game/map/GameRole.h"
#include "scene/display/Image.h"
#include "ui/texture/CommonAtlas.h"
#include "ui/widgets/PlayerShowBoothBox.h"

namespace kv::items {

namespace {
// From the stand's foot up to the middle of its ground ellipse, and where the character's feet are.
constexpr double STAND_GROUND = 22;
constexpr double FEET_Y = 1;
} // namespace

WeaponPlayerUI::WeaponPlayerUI()
    : m_playerPoint(std::make_shared<scene::Sprite>())
{
    if (auto stand = ui::CommonAtlas::getCommonImage("arenaImagebg")) {
        stand->setPivotX(std::floor(stand->width() / 2));
        stand->setPivotY(std::floor(stand->height() / 2));
        // The stand's ground ellipse, near its foot, sits under the character's feet.
        stand->setX(3);
        // The pivot is the image's middle, so this sets its centre. For a height of 60 it gives 1
        // + 22 - 30 = -7, which puts the bottom edge at 23, always STAND_GROUND below the feet
        // give or take the rounding.
        stand->setY(FEET_Y + STAND_GROUND - std::floor(stand->height() / 2));
        stand->setTouchable(false);
        addChild(stand);
    }
    m_playerPoint->setY(FEET_Y);
    addChild(m_playerPoint);
}

WeaponPlayerUI::~WeaponPlayerUI() { clearPlayerShow(); }

void WeaponPlayerUI::showPlayerModel(const Look* look)
{
    clearPlayerShow();
    if (!look)
        return;
    setVisible(true);
    m_playerModel = game::GamePlayer::create(look->weaponId, look->sex, ui::PlayerShowBoothBox::roleTextureManager());
    // When no model can be made the point stays empty and the stand remains visible.
    if (!m_playerModel)
        return;
    m_playerModel->useWeapon(look->weaponEquipCode, true);
    m_playerModel->setSoulEquip(look->soulEquipCode);
    m_playerModel->addToJuggler(engine::JugglerManager::uiJuggler());
    m_playerModel->setDir(engine::KvActDirDisplay::DIR_LEFT);
    m_playerModel->setTouchable(false);
    m_playerPoint->addChild(m_playerModel);
}

void WeaponPlayerUI::clearPlayerShow()
{
    if (m_playerModel) {
        // The local pointer keeps the model alive through destroy(), while the member is already
        // null, so a call back into this object would not find a half-destroyed model.
        const std::shared_ptr<game::GamePlayer> model = std::move(m_playerModel);
        m_playerModel.reset();
        model->destroy();
    }
    while (m_playerPoint->numChildren() > 0)
        m_playerPoint->removeChildAt(0);
}

} // namespace kv::items
