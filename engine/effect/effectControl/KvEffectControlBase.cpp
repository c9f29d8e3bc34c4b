/*
 * Steps a track through its time points and tells the subclass, through two hooks, which point's
 * values to apply. A step first finds a current point if there is none, then moves it one
 * neighbour at a time until its interval holds the time, and announces only the point it settles
 * on. The last point normally has an empty interval, so it never settles as current and is applied
 * separately, once. Points must be sorted with their limits refreshed before stepping, unless they
 * were added in order with fitting limits.
 */
#include "engine/effect/effectControl/KvEffectControlBase.h"

#include <algorithm>
#include <string>

#include "base/Numbers.h"
#include "engine/basic/UnknownTransitions.h"
#include "platform/Log.h"
#include "scene/animation/Transitions.h"

namespace kv::engine {

// The layer is not owned; dispose drops the pointer.
KvEffectControlBase::KvEffectControlBase(KvEffectImageBase* layer)
    : m_ownerEffect(layer)
{
}

// Appends without sorting, so the order and the intervals between neighbours are the caller's
// concern until sortTimePoint(true) runs.
std::shared_ptr<KvEffectTimePoint> KvEffectControlBase::addTimePoint(std::int32_t timeMS,
                                                                     std::shared_ptr<KvEffectTimePointPar> par,
                                                                     std::int32_t timeLimit)
{
    auto point = std::make_shared<KvEffectTimePoint>(timeMS, std::move(par));
    point->timeLimitMS = timeLimit;
    m_timePoints.push_back(point);
    if (timeMS > m_controlTimeLimit || timeMS < m_controlStartTime)
        refreshControlTime();
    return point;
}

void KvEffectControlBase::removeTimePoint(const std::shared_ptr<KvEffectTimePoint>& point)
{
    auto it = std::find(m_timePoints.begin(), m_timePoints.end(), point);
    if (it == m_timePoints.end())
        return;
    m_timePoints.erase(it);
    point->dispose();
    refreshControlTime();
}

// Reads just the first and last entries, so it relies on ascending order. The limit is a length,
// not an end time: points at 100, 300 and 700 give start 100 and limit 600. The subtraction is
// done in double because the difference of two 32-bit times may not fit in 32 bits.
void KvEffectControlBase::refreshControlTime()
{
    if (m_timePoints.empty()) {
        m_controlStartTime = 0;
        m_controlTimeLimit = 0;
        return;
    }
    m_controlStartTime = m_timePoints.front()->timeMS;
    m_controlTimeLimit = base::toInt32(static_cast<double>(m_timePoints.back()->timeMS) - m_controlStartTime);
}

void KvEffectControlBase::sortTimePoint(bool refreshTimeLimit)
{
    // Stable, so points with equal times keep the order they were added in.
    std::stable_sort(m_timePoints.begin(), m_timePoints.end(),
                     [](const auto& a, const auto& b) { return a->timeMS < b->timeMS; });
    if (!refreshTimeLimit)
        return;
    // Replaces the limits given to addTimePoint. Times 0, 200 and 500 get limits 200, 300 and 0;
    // of two points at the same time the earlier gets 0 and is passed over.
    for (std::size_t i = 0; i < m_timePoints.size(); ++i) {
        m_timePoints[i]->timeLimitMS =
            i + 1 < m_timePoints.size()
                ? base::toInt32(static_cast<double>(m_timePoints[i + 1]->timeMS) - m_timePoints[i]->timeMS)
                : 0;
    }
    refreshControlTime();
}

void KvEffectControlBase::effectTimeInv(std::int32_t timeMS, std::int32_t)
{
    if (m_timePoints.empty())
        return;
    // A point found here has already been announced, so `moved` stays false and it is not
    // announced twice.
    if (!m_currentTimePoint)
        setCurrentTimePointInTime(timeMS);
    if (!m_currentTimePoint)
        return;
    bool moved = false;
    int lastDirection = 0;
    // Each point is passed at most once per direction; a change of direction means a gap or disorder.
    const std::size_t bound = 2 * m_timePoints.size() + 2;
    // With points at 0, 200 and 500, the first one current and a time of 250, round one moves to
    // the second point and round two settles there. Points jumped over are never applied.
    for (std::size_t guard = 0; guard < bound; ++guard) {
        int direction = 0;
        if (locateCurrentTimePoint(timeMS, direction))
            break;
        // If the first interval ends at 100 and the next point starts at 200, time 150 sends the
        // search forward and then back, so no point is current.
        if (lastDirection != 0 && direction != lastDirection) {
            clearCurrentTimePoint();
            return;
        }
        lastDirection = direction;
        moved = true;
    }
    // Does nothing when the search ran off the end and cleared the current point.
    if (moved)
        refreshCurrentTimePoint();
}

// Searches from scratch. A time outside the track applies nothing here, unlike in
// locateCurrentTimePoint, where a track that had a current point takes on its first or last
// values.
void KvEffectControlBase::setCurrentTimePointInTime(std::int32_t timeMS)
{
    clearCurrentTimePoint();
    const double end = static_cast<double>(m_controlStartTime) + m_controlTimeLimit;
    if (timeMS < m_controlStartTime || timeMS > end) {
        m_outsideTime = true;
        return;
    }
    m_outsideTime = false;
    for (std::size_t i = 0; i < m_timePoints.size(); ++i) {
        const KvEffectTimePoint& p = *m_timePoints[i];
        if (p.timeMS <= timeMS && timeMS < static_cast<double>(p.timeMS) + p.timeLimitMS) {
            m_currentTimePoint = m_timePoints[i];
            m_currentTimePointIndex = static_cast<std::int32_t>(i);
            m_nextTimePoint = i + 1 < m_timePoints.size() ? m_timePoints[i + 1] : nullptr;
            m_lastApplied = false;
            currentTimePointChanged(*m_currentTimePoint);
            return;
        }
    }
    // Reached when no interval holds the time: at the last point its values are applied, in a gap
    // nothing is.
    if (timeMS >= m_timePoints.back()->timeMS)
        applyLastOnce();
}

bool KvEffectControlBase::locateCurrentTimePoint(std::int32_t timeMS, int& direction)
{
    if (!m_currentTimePoint)
        return true;
    const double end = static_cast<double>(m_controlStartTime) + m_controlTimeLimit;
    // Leaving the track on either side leaves it showing the values of the end it left by.
    if (timeMS < m_controlStartTime || timeMS > end) {
        clearCurrentTimePoint();
        if (!m_outsideTime) {
            if (timeMS < m_controlStartTime) {
                if (m_timePoints.front()->par)
                    setToTimePoint(*m_timePoints.front());
            } else {
                applyLastOnce();
            }
        }
        m_outsideTime = true;
        return true;
    }
    m_outsideTime = false;
    const KvEffectTimePoint& c = *m_currentTimePoint;
    const auto index = static_cast<std::size_t>(m_currentTimePointIndex);
    if (timeMS >= c.timeMS) {
        if (timeMS < static_cast<double>(c.timeMS) + c.timeLimitMS)
            return true;
        // Returning false makes the caller test the new point, whose interval may also lie behind
        // the time.
        if (index + 1 < m_timePoints.size()) {
            m_currentTimePoint = m_timePoints[index + 1];
            ++m_currentTimePointIndex;
            m_nextTimePoint = index + 2 < m_timePoints.size() ? m_timePoints[index + 2] : nullptr;
            direction = 1;
            return false;
        }
        clearCurrentTimePoint();
        applyLastOnce();
        return true;
    }
    if (index > 0) {
        m_nextTimePoint = m_currentTimePoint;
        m_currentTimePoint = m_timePoints[index - 1];
        --m_currentTimePointIndex;
        direction = -1;
        return false;
    }
    clearCurrentTimePoint();
    return true;
}

// Called on repeated steps at the end of the track, hence the flag. A last point without a record
// has no values and is skipped.
void KvEffectControlBase::applyLastOnce()
{
    if (m_lastApplied || m_timePoints.empty() || !m_timePoints.back()->par)
        return;
    m_lastApplied = true;
    setToTimePoint(*m_timePoints.back());
}

void KvEffectControlBase::refreshCurrentTimePoint()
{
    if (!m_currentTimePoint || !m_currentTimePoint->par)
        return;
    // Once another point is current, the last one may be applied again when the time returns to
    // it.
    m_lastApplied = false;
    currentTimePointChanged(*m_currentTimePoint);
}

void KvEffectControlBase::clearCurrentTimePoint()
{
    m_currentTimePointIndex = 0;
    m_nextTimePoint = nullptr;
    m_currentTimePoint = nullptr;
}

// Keeps the points and the track's times. The applied flag must go too: a track with a single
// point of limit 0 never has a current one, so its values would be missing from the second
// showing.
void KvEffectControlBase::rewind()
{
    clearCurrentTimePoint();
    m_outsideTime = false;
    m_lastApplied = false;
}

void KvEffectControlBase::dispose()
{
    clearCurrentTimePoint();
    for (auto& point : m_timePoints)
        point->dispose();
    m_timePoints.clear();
    m_ownerEffect = nullptr;
}

// The result may view the record's own string, so it must not be used after the record is gone or
// changed.
std::string_view KvEffectControlBase::checkedTransition(const KvEffectTimePointPar& par)
{
    if (scene::Transitions::getTransition(par.transition))
        return par.transition;
    if (firstUnknownTransition(par.transition))
        platform::logWarning("[KvEffect] unknown transition \"" + par.transition + "\", linear used");
    return scene::Transitions::LINEAR;
}

} // namespace kv::engine
