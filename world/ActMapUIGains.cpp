/*
 * Shows a pass's gains as balls flying from the role to the level badge or the gold icon, which
 * then swells and shrinks back. Both effects rewrite the header first, so the figures are right
 * even when the flight is skipped. throwBall launches a ball and showImageExpandEff does the
 * swelling.
 */
#include "world/ActMapUI.h"

#include "base/Environment.h"
#include "engine/core/KvActDirDisplay.h"
#include "engine/effect/KvEffect.h"
#include "engine/effect/KvEffectManager.h"
#include "engine/effect/moveEffect/EffectMovers.h"
#include "game/map/GameRole.h"
#include "platform/files/FileRoot.h"
#include "scene/animation/Juggler.h"
#include "scene/animation/Transitions.h"
#include "scene/animation/Tween.h"
#include "scene/touch/TouchEvent.h"
#include "scene_events/Event.h"
#include "ui/KvUIManager.h"
#include "ui/controls/KvButton.h"
#include "ui/effect/CommonEffect.h"
#include "ui/kit/WindowKit.h"
#include "ui/tips/TouchTipsManager.h"
#include "world/ActLevelMapPassUI.h"
#include "world/ActMapNameBar.h"
#include "world/ActShowMessUI.h"
#include "world/VoskWorldMapUI.h"

namespace kv::world {

// The role's origin in the screen's own coordinates, since the balls are added as children of the
// screen.
scene::Point ActMapUI::ballStart() const
{
    if (!m_role)
        return {};
    return globalToLocal(m_role->localToGlobal({0, 0}));
}

bool ActMapUI::throwBall(std::string_view code, scene::Point from, scene::Point to, std::function<void()> arrive)
{
    auto shown = ui::KvUIManager::showUIEffect(code, static_cast<std::int32_t>(from.x),
                                               static_cast<std::int32_t>(from.y), this, -1);
    // Anything but a KvEffect cannot carry a mover: it is taken off again, and `arrive` is never
    // called.
    auto effect = std::dynamic_pointer_cast<engine::KvEffect>(shown);
    if (!effect) {
        if (shown)
            shown->removeFromParent(true);
        return false;
    }
    // A random control point bends each flight differently. From (500, 600), with both draws at
    // 0.5, it is (500, 400), above the start because y grows downwards.
    const scene::Point control{from.x - 400 + std::floor(base::Environment::random() * 800),
                               from.y - std::floor(base::Environment::random() * 400)};
    auto mover = std::make_shared<engine::BezierEffectMover>(BALL_FLIGHT_MS, engine::MoveTarget{to}, control);
    mover->onCompleteFun = std::move(arrive);
    effect->setEffectMover(mover);
    addChild(effect);
    return true;
}

void ActMapUI::showAddExpEffect(std::int32_t /*exp*/)
{
    writeHeader();
    if (!m_role || !m_levelStarIconTween || !m_clocks.ui)
        return;
    const scene::Point from = ballStart();
    for (std::int32_t i = 0; i < EXP_BALLS; ++i)
        if (!throwBall(ui::CommonEffect::UI_EXP_BALL_EFFECT_CODE, from, m_effExpPoint, {}))
            return;
    std::weak_ptr<scene::DisplayObject> self = weak_from_this();
    // The five balls leave together and land after 800 ms, so one swell at 0.8 s answers them all;
    // EXP_SWELL_DELAY and BALL_FLIGHT_MS have to change together.
    m_clocks.ui->delayCall(
        [self] {
            if (auto alive = std::static_pointer_cast<ActMapUI>(self.lock()))
                alive->showImageExpandEff(alive->m_imageLevelStar, alive->m_levelStarIconTween);
        },
        EXP_SWELL_DELAY);
}

void ActMapUI::showAddGoldEffect(std::int32_t /*gold*/)
{
    writeHeader();
    if (!m_role || !m_goldIconTween || !m_clocks.ui)
        return;
    m_goldStart = ballStart();
    // The start point is copied into the step, so later balls leave from the same spot even if the
    // role has walked on.
    std::weak_ptr<scene::DisplayObject> self = weak_from_this();
    // One repeating call keeps the balls exactly 0.1 s apart.
    auto step = [self, from = m_goldStart] {
        auto alive = std::static_pointer_cast<ActMapUI>(self.lock());
        if (!alive)
            return;
        alive->throwBall(ui::CommonEffect::UI_GOLD_BALL_EFFECT_CODE, from, alive->m_effGoldPoint, [self] {
            if (auto screen = std::static_pointer_cast<ActMapUI>(self.lock()))
                screen->showImageExpandEff(screen->m_imageGold, screen->m_goldIconTween);
        });
    };
    m_clocks.ui->repeatCall(step, GOLD_BALL_STEP, GOLD_BALLS);
}

void ActMapUI::showImageExpandEff(const std::shared_ptr<scene::DisplayObject>& effIcon,
                                  const std::shared_ptr<scene::Tween>& tween)
{
    if (!effIcon || !tween)
        return;
    // Gold balls land 0.1 s apart while a swell lasts 1 s, so this often interrupts a running one.
    // Setting the scale outright, not multiplying it, keeps repeated hits from growing the icon.
    if (m_clocks.ui)
        m_clocks.ui->remove(tween);
    effIcon->setScaleX(SWELL_SCALE);
    effIcon->setScaleY(SWELL_SCALE);
    tween->reset(effIcon, SWELL_TIME, scene::Transitions::LINEAR);
    tween->scaleTo(1);
    if (m_clocks.ui)
        m_clocks.ui->add(tween);
}

} // namespace kv::world
