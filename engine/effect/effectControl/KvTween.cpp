/*
 * Drives a set of named properties of one target from their starting values to given end values
 * along an easing curve. reset prepares a segment, animate resolves each property to an accessor,
 * and advanceTime places the clock and writes through those accessors. The vectors of start
 * values, end values and accessors run in parallel, one entry per animated property. Finished
 * tweens can be emptied into a pool owned by the engine and handed out again by fromPool.
 */
#include "engine/effect/effectControl/KvTween.h"

#include <cmath>
#include <limits>

#include "base/Errors.h"
#include "engine/basic/KvEng.h"
#include "engine/effect/EffectStore.h"
#include "scene_events/Event.h"

namespace kv::engine {

namespace {

// An empty callback is skipped, so callers need no test of their own.
void call(const scene::AnimationCallback& cb, const scene::AnimationArgs& args)
{
    if (cb) {
        // A callback may replace itself on the tween; run a copy.
        scene::AnimationCallback copy = cb;
        copy(args);
    }
}

} // namespace

KvTween::KvTween(scene::TweenTarget target, double time, std::string_view transition)
{
    reset(std::move(target), time, transition);
}

void KvTween::resetCommon(scene::TweenTarget target, double time)
{
    m_target = std::move(target);
    m_currentTime = 0;
    // The lower bound keeps the total above zero, since advanceTime divides by it. A tween reset
    // with time 0 reaches its end at the first whole millisecond.
    m_totalTime = std::max(0.0001, time);
    if (std::isnan(time))
        m_totalTime = 0.0001;
    m_delay = 0;
    m_repeatDelay = 0;
    m_onStart = nullptr;
    m_onUpdate = nullptr;
    m_onComplete = nullptr;
    m_onStartArgs.clear();
    m_onUpdateArgs.clear();
    m_onCompleteArgs.clear();
    m_roundToInt = false;
    m_reverse = false;
    m_repeatCount = 1;
    // Below zero means that onStart has not run for this segment.
    m_currentCycle = -1;
    // The names' strings stay for the next segment: a long name costs no allocation once it was seen.
    m_propertyCount = 0;
    m_startValues.clear();
    m_endValues.clear();
    m_accessors.clear();
}

KvTween& KvTween::reset(scene::TweenTarget target, double time, std::string_view transition)
{
    resetCommon(std::move(target), time);
    setTransition(transition);
    return *this;
}

KvTween& KvTween::reset(scene::TweenTarget target, double time, scene::TransitionFunc transition)
{
    resetCommon(std::move(target), time);
    setTransitionFunc(std::move(transition));
    return *this;
}

void KvTween::setTransition(std::string_view name)
{
    m_transitionName = std::string(name);
    scene::TransitionFunc func = scene::Transitions::getTransition(name);
    if (!func)
        throw base::ArgumentError("Invalid transiton: " + m_transitionName);
    m_transitionFunc = std::move(func);
}

void KvTween::setTransitionFunc(scene::TransitionFunc func)
{
    m_transitionFunc = std::move(func);
    // A label for reading back; it is not looked up in the registry.
    m_transitionName = "custom";
}

void KvTween::animate(std::string_view property, double endValue)
{
    if (!m_target || m_target.expired())
        return;
    scene::TweenProperties::Accessor accessor = scene::TweenProperties::find(m_target, property);
    if (!accessor)
        return;
    // The name list may be longer than the count after a reset, so old slots are overwritten
    // before new ones are added. The other three vectors were emptied and simply grow, which keeps
    // index i the same property in all of them.
    if (m_propertyCount < m_properties.size())
        m_properties[m_propertyCount].assign(property);
    else
        m_properties.emplace_back(property);
    ++m_propertyCount;
    // NaN marks a start value not read yet. It is read at the first step that writes, so changes
    // made to the target between animate and that step still count.
    m_startValues.push_back(std::numeric_limits<double>::quiet_NaN());
    m_endValues.push_back(endValue);
    m_accessors.push_back(accessor);
}

void KvTween::moveTo(double x, double y)
{
    animate("x", x);
    animate("y", y);
}

void KvTween::scaleTo(double factor)
{
    animate("scaleX", factor);
    animate("scaleY", factor);
}

void KvTween::fadeTo(double alpha) { animate("alpha", alpha); }

void KvTween::setDelay(double delay)
{
    m_currentTime = m_currentTime + m_delay - delay;
    m_delay = delay;
}

void KvTween::advanceTime(std::int32_t timeMS)
{
    const double previous = m_currentTime;
    // Replaces the clock instead of adding to it: 250 gives 0.25 whatever the earlier time was,
    // and anything past the end is cut to the total.
    m_currentTime = std::min(m_totalTime, timeMS / 1000.0);
    // The exact comparison is reliable because the cut above returns the total itself.
    if (m_repeatCount == 1 && m_currentTime == m_totalTime)
        return;
    if (m_currentTime <= 0)
        return;
    // Accessors point into the target: keep it alive for the writes, and write nothing once it has died.
    std::shared_ptr<void> alive = m_target.lock();
    if (m_target && !alive)
        return;
    // Runs onStart once per segment: the cycle goes from -1 to 0 and seeking back does not lower
    // it.
    if (m_currentCycle < 0 && previous <= 0 && m_currentTime > 0) {
        ++m_currentCycle;
        call(m_onStart, m_onStartArgs);
    }
    const double ratio = m_currentTime / m_totalTime;
    // With reverse on, odd cycles run the curve backwards: a ratio of 0.25 in cycle 1 is eased as
    // 0.75.
    const bool reversed = m_reverse && m_currentCycle % 2 == 1;
    const double eased =
        m_transitionFunc ? m_transitionFunc(reversed ? 1.0 - ratio : ratio) : (reversed ? 1.0 - ratio : ratio);
    for (std::size_t i = 0; i < m_accessors.size(); ++i) {
        // The first writing step fixes the start value, and later seeks in either direction reuse
        // it, so results do not build on earlier writes.
        if (std::isnan(m_startValues[i])) {
            const double start = m_accessors[i].get();
            m_startValues[i] = std::isnan(start) ? 0.0 : start;
        }
        // From 10 to 20 with an eased value of 0.25 this gives 12.5, or 13 when rounding is on.
        double value = m_startValues[i] + eased * (m_endValues[i] - m_startValues[i]);
        if (m_roundToInt)
            value = std::floor(value + 0.5);
        m_accessors[i].set(value);
    }
    call(m_onUpdate, m_onUpdateArgs);
    if (previous < m_totalTime && m_currentTime >= m_totalTime) {
        // A count of 0 repeats without end, as it is not lowered. A count of 3 goes to 2 and then
        // to 1, and a count of 1 makes the next run the last.
        if (m_repeatCount == 0 || m_repeatCount > 1) {
            m_currentTime = -m_repeatDelay;
            ++m_currentCycle;
            if (m_repeatCount > 1)
                --m_repeatCount;
            call(m_onRepeat, m_onRepeatArgs);
        } else {
            scene::AnimationCallback onComplete = m_onComplete;
            scene::AnimationArgs args = m_onCompleteArgs;
            dispatchEventWith(scene::Event::REMOVE_FROM_JUGGLER);
            onComplete(args);
        }
    }
}

// Searches only the names in use, as older ones may remain behind the count. If a property was
// animated twice, the first entry's end value is returned.
double KvTween::getEndValue(std::string_view property) const
{
    for (std::size_t i = 0; i < m_propertyCount; ++i) {
        if (m_properties[i] == property)
            return m_endValues[i];
    }
    throw base::ArgumentError("The property '" + std::string(property) + "' is not animated");
}

void KvTween::setOnStart(scene::AnimationCallback cb, scene::AnimationArgs args)
{
    m_onStart = std::move(cb);
    m_onStartArgs = std::move(args);
}

void KvTween::setOnUpdate(scene::AnimationCallback cb, scene::AnimationArgs args)
{
    m_onUpdate = std::move(cb);
    m_onUpdateArgs = std::move(args);
}

// reset leaves this callback in place; toPool is what clears it.
void KvTween::setOnRepeat(scene::AnimationCallback cb, scene::AnimationArgs args)
{
    m_onRepeat = std::move(cb);
    m_onRepeatArgs = std::move(args);
}

void KvTween::setOnComplete(scene::AnimationCallback cb, scene::AnimationArgs args)
{
    m_onComplete = std::move(cb);
    m_onCompleteArgs = std::move(args);
}

std::shared_ptr<KvTween> KvTween::fromPool(scene::TweenTarget target, double time, std::string_view transition)
{
    auto& tweens = KvEng::instance().effects().tweenPool();
    if (tweens.empty())
        return std::make_shared<KvTween>(std::move(target), time, transition);
    std::shared_ptr<KvTween> tween = std::move(tweens.back());
    // Taken out of the pool before the reset, so an unknown transition that makes reset throw
    // cannot leave an empty pointer behind.
    tweens.pop_back();
    tween->reset(std::move(target), time, transition);
    return tween;
}

// Drops the callbacks, arguments, target, accessors and listeners so that a waiting tween does not
// hold on to what they captured. It has no curve or target until fromPool resets it, so the caller
// should stop using it.
void KvTween::toPool(std::shared_ptr<KvTween> tween)
{
    if (!tween)
        return;
    tween->m_onStart = tween->m_onUpdate = tween->m_onRepeat = tween->m_onComplete = nullptr;
    tween->m_onStartArgs.clear();
    tween->m_onUpdateArgs.clear();
    tween->m_onRepeatArgs.clear();
    tween->m_onCompleteArgs.clear();
    tween->m_target = nullptr;
    tween->m_accessors.clear();
    tween->m_transitionFunc = nullptr;
    tween->removeEventListeners();
    // Without an engine it goes: a pool outliving its run would keep the run's targets' tweens.
    if (KvEng* engine = KvEng::current())
        engine->effects().tweenPool().push_back(std::move(tween));
}

// Releases the pool's own references and does nothing without a current engine.
void KvTween::clearPool()
{
    if (KvEng* engine = KvEng::current())
        engine->effects().tweenPool().clear();
}

} // namespace kv::engine
