/*
 * Turns elapsed milliseconds into frame, depth and transform calls on an owning display. doAction
 * looks up an action's points, shows the first and resets the clock; advanceTime adds to that
 * clock and AdvTimeInv walks forward to the last point already due. Owner calls can come back
 * here, because the display sends events and starts its default action from them, so doAction and
 * AdvTimeInv store their state before calling out.
 */
#include "engine/core/KvActionController.h"

#include <numbers>

#include "base/Numbers.h"
#include "engine/core/KvActionDisplay.h"

namespace kv::engine {

KvActionController::KvActionController(KvActionDisplay* actDisplay, std::shared_ptr<const KvActionTable> config)
    : m_ownerAction(actDisplay)
{
    setActionConfig(std::move(config));
}

bool KvActionController::hasAction(std::string_view act) const { return m_actionConfig && m_actionConfig->find(act); }

std::int32_t KvActionController::getActionDefaultTime(std::string_view act) const
{
    const KvActionRecord* record = m_actionConfig ? m_actionConfig->find(act) : nullptr;
    return record ? record->actTime : 0;
}

void KvActionController::setActionConfig(std::shared_ptr<const KvActionTable> config)
{
    m_actionConfig = std::move(config);
}

void KvActionController::resetAction()
{
    m_currentTimeMS = 0;
    m_currentActionConfigIndex = 0;
    m_currentLoop = m_loop;
}

const std::vector<KvFramePoint>* KvActionController::pointsOf(std::string_view act) const
{
    const KvActionRecord* record = m_actionConfig ? m_actionConfig->find(act) : nullptr;
    return record && record->hasPoints ? &record->framePoint : nullptr;
}

std::string_view KvActionController::resOf(std::string_view act) const
{
    const KvActionRecord* record = m_actionConfig ? m_actionConfig->find(act) : nullptr;
    return record && record->res ? std::string_view(*record->res) : std::string_view();
}

void KvActionController::doAction(std::string_view act, std::int32_t actTime, std::int32_t loop)
{
    // Holding the table keeps m_currentActionConfig valid: pointsOf returns a pointer into it, and
    // setActionConfig may drop it in the middle of an action.
    m_currentTable = m_actionConfig;
    m_currentActionConfig = pointsOf(act);
    if (act.data() != m_currentAction.data())
        m_currentAction = act;
    m_hasCurrentAction = true;
    m_actTimeLimit = actTime;
    m_loop = loop;
    m_currentTimeMS = 0;
    // Plays left after this one: loop 3 gives 2, so two restarts follow, and loop 1 gives none. A
    // negative loop restarts without end whatever this count says.
    m_currentLoop = loop - 1;
    m_currentActionConfigIndex = 0;
    m_currentFrame = hasPoints() ? (*m_currentActionConfig)[0].frame : 0;
    if (!m_ownerAction)
        return;
    // showAction finishes by applying the display's current frame, so the new frame number has to
    // be there first.
    m_ownerAction->setCurrentFrame(m_currentFrame);
    m_ownerAction->showAction(m_currentAction, resOf(m_currentAction));
    if (hasPoints())
        setActionPointTran((*m_currentActionConfig)[0]);
    refreshDepth();
    // A listener to the depth event may have disposed the display, which clears m_ownerAction,
    // hence the second test.
    if (m_ownerAction)
        m_ownerAction->onDoAction(m_currentAction, actTime, loop);
}

void KvActionController::setActionFrame(std::int32_t frame)
{
    if (m_ownerAction)
        m_ownerAction->setFrame(frame);
    m_currentFrame = frame;
    refreshDepth();
}

void KvActionController::refreshDepth()
{
    if (!hasPoints() || m_currentActionConfigIndex >= static_cast<std::int32_t>(m_currentActionConfig->size()))
        return;
    const KvFramePoint& point = (*m_currentActionConfig)[static_cast<std::size_t>(m_currentActionConfigIndex)];
    // Depths in points are absolute, but the owner gets the difference from the last one applied:
    // depths 0, 5, 2 send +5 and then -3. doAction does not reset m_preDepthChange, so a new
    // action's first depth is measured from where the previous one stopped.
    if (point.depth && *point.depth != m_preDepthChange) {
        const std::int32_t change = base::toInt32(*point.depth - m_preDepthChange);
        m_preDepthChange = base::toInt32(*point.depth);
        if (m_ownerAction)
            m_ownerAction->onDepthChange(change);
    }
}

void KvActionController::setCurrentActionTime(std::int32_t timeMS)
{
    // AdvTimeInv only walks forward, so reaching an earlier time means starting again from the
    // first point.
    m_currentActionConfigIndex = 0;
    AdvTimeInv(timeMS, 1);
}

void KvActionController::advanceTime(std::int32_t timeInv)
{
    m_currentTimeMS += timeInv;
    AdvTimeInv(m_currentTimeMS, timeInv);
}

void KvActionController::AdvTimeInv(std::int32_t timeMS, std::int32_t)
{
    // Without points the action neither restarts nor ends, however long it runs.
    if (!hasPoints())
        return;
    m_currentTimeMS = timeMS;
    const double percent = static_cast<double>(timeMS) / m_actTimeLimit * 100;
    const auto count = static_cast<std::int32_t>(m_currentActionConfig->size());
    bool moved = false;
    // With a limit of 1000 and points at 0, 50 and 100, time 600 is 60 percent and the walk stops
    // at index 1. A NaN timeP fails the comparison, so neither that point nor a later one is
    // reached and the action does not end.
    for (std::int32_t i = m_currentActionConfigIndex + 1;
         i < count && (*m_currentActionConfig)[static_cast<std::size_t>(i)].timeP <= percent; ++i) {
        m_currentActionConfigIndex = i;
        moved = true;
    }
    if (m_currentActionConfigIndex == count - 1 && m_currentTimeMS >= m_actTimeLimit) {
        if (m_currentLoop > 0 || m_loop < 0) {
            // The overrun carries into the next play: time 1030 with limit 1000 restarts at 30.
            // One step makes at most one restart.
            m_currentTimeMS -= m_actTimeLimit;
            m_currentActionConfigIndex = 0;
            --m_currentLoop;
            if (m_ownerAction)
                m_ownerAction->onDoAction(m_currentAction, m_actTimeLimit, m_loop);
            applyCurrentPoint();
            return;
        }
        // Cleared before the call, because onActionDone may start the default action, whose name a
        // later clear would erase.
        m_currentAction.clear();
        if (m_ownerAction)
            m_ownerAction->onActionDone(m_currentAction);
        if (!moved)
            return;
    } else if (!moved) {
        return;
    }
    applyCurrentPoint();
}

void KvActionController::applyCurrentPoint()
{
    // An owner's callback may have started another action: read the points afresh.
    if (!hasPoints() || m_currentActionConfigIndex >= static_cast<std::int32_t>(m_currentActionConfig->size()))
        return;
    const KvFramePoint& point = (*m_currentActionConfig)[static_cast<std::size_t>(m_currentActionConfigIndex)];
    if (point.frame != m_currentFrame)
        setActionFrame(point.frame);
    setActionPointTran(point);
}

void KvActionController::setActionPointTran(const KvFramePoint& point)
{
    if (!m_ownerAction)
        return;
    m_ownerAction->setModelOffsetX(point.rootOffsetX);
    m_ownerAction->setModelOffsetY(point.rootOffsetY);
    m_ownerAction->setScaleX(point.scaleX);
    m_ownerAction->setScaleY(point.scaleY);
    m_ownerAction->setSkewX(point.skewX);
    m_ownerAction->setSkewY(point.skewY);
    m_ownerAction->setRotation(point.rotation * std::numbers::pi / 180);
}

void KvActionController::syncFromActionController(const KvActionController& other)
{
    if (&other == this)
        return;
    m_currentTable = m_actionConfig;
    // The points come from this controller's own table, so both may show different frames for the
    // same action. The index restarts at 0 and the AdvTimeInv call below walks to the copied time.
    m_currentActionConfig = pointsOf(other.m_currentAction);
    m_currentAction = other.m_currentAction;
    m_hasCurrentAction = other.m_hasCurrentAction;
    m_actTimeLimit = other.m_actTimeLimit;
    m_loop = other.m_loop;
    m_currentTimeMS = other.m_currentTimeMS;
    m_currentLoop = other.m_currentLoop;
    m_currentActionConfigIndex = 0;
    m_currentFrame = 0;
    if (!m_ownerAction)
        return;
    m_ownerAction->setCurrentFrame(0);
    m_ownerAction->showAction(m_currentAction, resOf(m_currentAction));
    if (hasPoints()) {
        setActionFrame((*m_currentActionConfig)[0].frame);
        setActionPointTran((*m_currentActionConfig)[0]);
    }
    AdvTimeInv(m_currentTimeMS, 1);
    if (m_ownerAction)
        m_ownerAction->onDoAction(m_currentAction, m_actTimeLimit, m_loop);
}

void KvActionController::dispose() { m_ownerAction = nullptr; }

} // namespace kv::engine
