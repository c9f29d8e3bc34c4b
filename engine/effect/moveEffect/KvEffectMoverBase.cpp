/*
 * Runs the clock of a flight and handles its end. A step adds the frame's time, turns it into
 * progress, lets the subclass place the effect through doMove, and on arrival runs onMoveCompleted
 * and then the completion callback. Arrival can dispose the effect or drop the mover, so the code
 * holds itself alive and looks at m_ownerEffect again after calls that may have cleared it.
 */
#include "engine/effect/moveEffect/KvEffectMoverBase.h"

#include <algorithm>

#include "base/Numbers.h"
#include "engine/effect/KvEffect.h"
#include "engine/effect/KvEffectManager.h"

namespace kv::engine {

// A fixed point wins over an object; out is left untouched when the result is false.
bool MoveTarget::position(scene::Point& out) const
{
    if (point) {
        out = *point;
        return true;
    }
    if (const std::shared_ptr<scene::DisplayObject> target = object.lock()) {
        out = scene::Point{target->x(), target->y()};
        return true;
    }
    return false;
}

KvEffectMoverBase::KvEffectMoverBase(std::int32_t moveTime)
    : m_moveTimeLimit(moveTime)
{
}

void KvEffectMoverBase::onAddToEffect(KvEffect* eff)
{
    m_ownerEffect = eff;
    // A start point set beforehand is kept; otherwise the flight starts at the effect's place in
    // whole numbers.
    if (eff && !m_startPoint)
        setStartPoint(base::toInt32(eff->x()), base::toInt32(eff->y()));
}

void KvEffectMoverBase::advanTime(std::int32_t timeMS)
{
    // Arrival may dispose the effect, which destroys its hold on this mover mid-step.
    const std::shared_ptr<KvEffectMoverBase> keep = shared_from_this();
    // The sum is made in double so that it cannot overflow a 32-bit integer before it is
    // converted.
    m_currentTime = base::toInt32(static_cast<double>(m_currentTime) + timeMS);
    m_progress = m_moveTimeLimit <= 0
                     ? 1.0
                     : std::min(1.0, static_cast<double>(m_currentTime) / static_cast<double>(m_moveTimeLimit));
    doMove(m_progress, m_currentTime, m_moveTimeLimit);
    // A flight of no time arrives at the first step that has time.
    const bool arrived = m_currentTime >= m_moveTimeLimit && (m_moveTimeLimit > 0 || timeMS > 0);
    if (!arrived)
        return;
    onMoveCompleted();
    if (onCompleteFun) {
        // The copy keeps the function alive if the callback replaces or clears onCompleteFun while
        // it runs.
        const std::function<void()> call = onCompleteFun;
        call();
    }
}

void KvEffectMoverBase::onMoveCompleted()
{
    KvEffect* effect = m_ownerEffect;
    if (!effect)
        return;
    if (!m_endEffectCode.empty()) {
        if (const std::shared_ptr<void> at = effect->atObject().lock()) {
            // The effect manager records the target display object itself as the effect's place.
            KvEffectManager::showEffectOn(m_endEffectCode, static_cast<scene::DisplayObject*>(at.get()),
                                          effect->atDepth(), 0, 1, base::toInt32(effect->x()),
                                          base::toInt32(effect->y()), effect->dir(), nullptr);
        }
    }
    // Showing the end effect may have led to this effect's disposal; destory has then cleared the
    // owner, and the local pointer must not be used.
    if (!m_ownerEffect)
        return;
    if (autoDisposeEffect)
        effect->dispose();
    else
        effect->clearEffectMover();
}

void KvEffectMoverBase::destory() { m_ownerEffect = nullptr; }

} // namespace kv::engine
