/*
 * Draws one upcoming feature as an icon beside a level progress bar, and turns it into a glowing,
 * tappable icon once the player's level reaches the row's openLevel. Construction binds the
 * layout's members, builds the icon and then fills in the progress, in that order. setProgressBar
 * picks the closed or open state from the current level, so it has to be called again for a
 * level-up to show. m_touch holds the one touch subscription, and assigning an empty one ends
 * listening.
 */
#include "world/FuncAdvanceBar.h"

#include "engine/core/KvDisplay.h"
#include "engine/texture/KvTextureFrameUrd.h"
#include "game/player/LocalPlayerManager.h"
#include "kit/ProgressBar.h"
#include "net/messages/records/player.h"
#include "scene/touch/Touch.h"
#include "scene/touch/TouchEvent.h"
#include "scene/touch/TouchPhase.h"
#include "ui/KvUIBase.h"
#include "ui/KvUIManager.h"
#include "ui/controls/KvTextField.h"
#include "ui/icon/UIIconManager.h"
#include "ui/layout/LayoutLibrary.h"
#include "ui/text/DiversityManager.h"
#include "ui/tips/TouchTipsManager.h"

namespace kv::world {

FuncAdvanceBar::FuncAdvanceBar(FuncAdvanceInfo obj, double siteX, double siteY,
                               std::function<void(const FuncAdvanceInfo&)> onOpenTap)
    : m_information(std::move(obj))
    , m_x(siteX)
    , m_y(siteY)
    , m_onOpenTap(std::move(onOpenTap))
{
    m_members.add("progressBar", m_progressBar);
    m_members.add("txtProgress", m_txtProgress);
    ui::KvUIBase::parseUISprite(ui::LayoutLibrary::get(LAYOUT).get(), *this, &m_members, {}, {});
    if (m_txtProgress)
        m_txtProgress->setTouchable(false);
    // The icon comes first: for an open feature setProgressBar drops the icon's tip and subscribes
    // to touches on it.
    setBackImg();
    setProgressBar();
}

FuncAdvanceBar::~FuncAdvanceBar() = default;

std::int32_t FuncAdvanceBar::playerLevel()
{
    const auto& player = game::LocalPlayerManager::localPlayerInfo();
    return player ? static_cast<std::int32_t>(player->level) : 0;
}

bool FuncAdvanceBar::isOpen() const { return playerLevel() >= m_information.openLevel; }

scene::DisplayObject* FuncAdvanceBar::backImg() const { return m_backImg.get(); }

// Can be called again to rebuild the icon, but the new icon has a tip and no touch subscription,
// so an open bar needs setProgressBar afterwards.
void FuncAdvanceBar::setBackImg()
{
    if (m_backImg) {
        ui::TouchTipsManager::unregTouchTips(m_backImg.get());
        m_backImg->removeFromParent(true);
        m_backImg.reset();
    }
    const engine::KvTextureFrameUrd urd(m_information.iconSource);
    m_backImg =
        std::make_shared<engine::KvDisplay>(urd.res() ? ui::UIIconManager::getIconTexture(*urd.res()) : nullptr);
    if (urd.frameName())
        m_backImg->setFrameByName(*urd.frameName());
    // The icon stands left of the progress bar, centred on it.
    m_backImg->setScaleX(ICON_SCALE);
    m_backImg->setScaleY(ICON_SCALE);
    // With a side of 96 at scale 0.6 the icon is 57.6 wide, so it starts at -63.6 and ends 6 short
    // of the bar's origin.
    m_backImg->setX(-ICON_SIDE * ICON_SCALE - 6);
    m_backImg->setY(18 - ICON_SIDE * ICON_SCALE / 2);
    addChildAt(m_backImg, 0);
    ui::TouchTipsManager::regTouchTips(m_backImg, "", [this] { return advanceTipsFun(); });
}

void FuncAdvanceBar::setProgressBar()
{
    const std::int32_t level = playerLevel();
    const std::int32_t openLevel = m_information.openLevel;
    if (level >= openLevel) {
        if (m_progressBar)
            m_progressBar->setValue(100);
        // Made once, so repeated calls neither stack glows nor shift this one by 5 again.
        if (!m_eff) {
            m_eff = ui::KvUIManager::showUIEffect(MATRIX_SITE_EFF, 0, 0, nullptr, -1, {}, this);
            if (m_eff) {
                m_eff->setX(m_eff->x() - 5);
                m_eff->setY(m_eff->y() - 5);
                m_eff->setTouchable(false);
            }
        }
        if (m_backImg)
            ui::TouchTipsManager::unregTouchTips(m_backImg.get());
        addlitsener(true);
        if (m_txtProgress)
            m_txtProgress->setText(ui::DiversityManager::getString("actMapUI", "hasOpen"));
        return;
    }
    if (m_txtProgress)
        m_txtProgress->setText(std::to_string(level) + "/" + std::to_string(openLevel));
    // Level 12 of 20 shows "12/20" and fills the bar to 60.
    if (m_progressBar)
        m_progressBar->setValue(openLevel > 0 ? static_cast<double>(level) / openLevel * 100 : 0);
}

// Dropping the old subscription first means repeated calls never leave two, and false simply stops
// listening.
void FuncAdvanceBar::addlitsener(bool v)
{
    m_touch = {};
    if (v && isOpen() && m_backImg)
        m_touch = m_backImg->subscribe(scene::TouchEvent::TOUCH, [this](scene::Event& event) {
            if (auto* touch = dynamic_cast<scene::TouchEvent*>(&event))
                onClick(*touch);
        });
}

void FuncAdvanceBar::onClick(scene::TouchEvent& e)
{
    scene::Touch* touch = m_backImg ? e.getTouch(m_backImg.get()) : nullptr;
    if (!touch || touch->phase() == scene::TouchPhase::HOVER)
        return;
    if (touch->phase() == scene::TouchPhase::MOVED) {
        m_isMove = true;
        return;
    }
    if (touch->phase() != scene::TouchPhase::ENDED)
        return;
    if (m_isMove) {
        // A drag is not a tap.
        m_isMove = false;
        return;
    }
    // Listening ends before the callback runs, so a tap is reported once until addlitsener(true)
    // is called again, for instance by setProgressBar.
    m_touch = {};
    if (m_onOpenTap)
        m_onOpenTap(m_information);
}

std::string FuncAdvanceBar::advanceTipsFun() const { return m_information.functionRemark; }

void FuncAdvanceBar::dispose()
{
    m_touch = {};
    m_onOpenTap = nullptr;
    // The tip is unregistered by the icon's bare pointer, so this happens while the icon still
    // exists.
    if (m_backImg)
        ui::TouchTipsManager::unregTouchTips(m_backImg.get());
    if (m_eff) {
        m_eff->removeFromParent(true);
        m_eff.reset();
    }
    if (m_backImg) {
        m_backImg->removeFromParent(true);
        m_backImg.reset();
    }
    Sprite::dispose();
}

} // namespace kv::world
