#include "scene/animation/Tween.h"

#include <cmath>
#include <limits>

#include "base/Errors.h"
#include "scene/animation/AnimationPools.h"

namespace kv::scene {
namespace {

std::vector<std::shared_ptr<Tween>>& tweenPool() { return animationPools().tweens; }

} // namespace

AnimationPools& animationPools()
{
    static AnimationPools pools;
    return pools;
}

Tween::Tween(TweenTarget target, double time, std::string_view transition)
{
    reset(std::move(target), time, transition);
}

Tween::Tween(TweenTarget target, double time, TransitionFunc transition)
{
    reset(std::move(target), time, std::move(transition));
}

void Tween::resetCommon(TweenTarget target, double time)
{
    m_target = std::move(target);
    m_currentTime = 0.0;
    m_totalTime = std::max(0.0001, time); // NaN gives the minimum too
    m_progress = 0.0;
    m_delay = 0.0;
    m_repeatDelay = 0.0;
    // All four callbacks and the follow-up go: a tween from the pool must not repeat or chain into what its
    // previous user set up.
    m_onStart = nullptr;
    m_onUpdate = nullptr;
    m_onRepeat = nullptr;
    m_onComplete = nullptr;
    m_onStartArgs.clear();
    m_onUpdateArgs.clear();
    m_onRepeatArgs.clear();
    m_onCompleteArgs.clear();
    m_nextTween.reset();
    ++m_callbackChanges;
    m_roundToInt = false;
    m_reverse = false;
    m_repeatCount = 1;
    m_currentCycle = -1;
}

Tween& Tween::reset(TweenTarget target, double time, std::string_view transition)
{
    resetCommon(std::move(target), time);
    setTransition(transition);
    m_properties.clear();
    m_startValues.clear();
    m_endValues.clear();
    m_accessors.clear();
    return *this;
}

Tween& Tween::reset(TweenTarget target, double time, TransitionFunc transition)
{
    resetCommon(std::move(target), time);
    if (!transition)
        throw base::ArgumentError("Transition must be either a string or a function");
    setTransitionFunc(std::move(transition));
    m_properties.clear();
    m_startValues.clear();
    m_endValues.clear();
    m_accessors.clear();
    return *this;
}

void Tween::animate(std::string_view property, double endValue)
{
    if (!m_target || m_target.expired())
        return;
    TweenProperties::Accessor accessor = TweenProperties::find(m_target, property);
    if (!accessor)
        throw base::ArgumentError("Invalid property: " + std::string(property));
    if (m_properties.capacity() < kReservedProperties) {
        // Room for a move and a scale at once: a pooled tween taken again then grows no list.
        m_properties.reserve(kReservedProperties);
        m_startValues.reserve(kReservedProperties);
        m_endValues.reserve(kReservedProperties);
        m_accessors.reserve(kReservedProperties);
    }
    m_properties.emplace_back(property);
    m_startValues.push_back(std::numeric_limits<double>::quiet_NaN());
    m_endValues.push_back(endValue);
    m_accessors.push_back(accessor);
}

void Tween::scaleTo(double factor)
{
    animate("scaleX", factor);
    animate("scaleY", factor);
}

void Tween::moveTo(double x, double y)
{
    animate("x", x);
    animate("y", y);
}

void Tween::fadeTo(double alpha) { animate("alpha", alpha); }

// Takes a callback and its arguments out of the tween while it runs: the callback may replace or clear itself,
// or reset the tween. What it set stays; otherwise the callback and its arguments go back in place, also when
// something throws.
struct Tween::TakenCallback {
    TakenCallback(Tween& owner, AnimationCallback Tween::*callbackField, AnimationArgs Tween::*argsField)
        : tween(owner)
        , callback(callbackField)
        , args(argsField)
        , changes(owner.m_callbackChanges)
    {
        call.swap(tween.*callback);
        arguments.swap(tween.*args);
    }
    ~TakenCallback()
    {
        if (tween.m_callbackChanges == changes) {
            (tween.*callback).swap(call);
            (tween.*args).swap(arguments);
        }
    }
    TakenCallback(const TakenCallback&) = delete;
    TakenCallback& operator=(const TakenCallback&) = delete;

    Tween& tween;
    AnimationCallback Tween::*callback;
    AnimationArgs Tween::*args;
    std::uint64_t changes;
    AnimationCallback call;
    AnimationArgs arguments;
};

void Tween::runCallback(AnimationCallback Tween::*callback, AnimationArgs Tween::*args)
{
    if (!(this->*callback))
        return;
    TakenCallback taken(*this, callback, args);
    taken.call(taken.arguments);
}

void Tween::complete()
{
    // The removal listeners run before onComplete: they may pool, reset or re-add the tween.
    std::shared_ptr<PooledAnimatable> self = weak_from_this().lock();
    TakenCallback taken(*this, &Tween::m_onComplete, &Tween::m_onCompleteArgs);
    dispatchEventWith(Event::REMOVE_FROM_JUGGLER);
    taken.call(taken.arguments);
}

void Tween::abandon()
{
    // Nothing is left to animate, and the callbacks would mostly reach into the dead target: finish without
    // them, so the juggler lets the tween go (and the pool takes it back) as after a normal completion.
    m_currentTime = m_totalTime;
    m_repeatCount = 1;
    std::shared_ptr<PooledAnimatable> self = weak_from_this().lock();
    dispatchEventWith(Event::REMOVE_FROM_JUGGLER);
}

void Tween::applyProgress()
{
    // Held for the writes: a setter may drop the target's last owner.
    const std::shared_ptr<void> alive = m_target.lock();
    if (!alive)
        return; // a pooled tween, or one whose target died, has no object to write to
    const std::size_t count = m_accessors.size();
    for (std::size_t i = 0; i < count; ++i) {
        const TweenProperties::Accessor& accessor = m_accessors[i];
        double start = m_startValues[i];
        if (std::isnan(start)) {
            const double current = accessor.get();
            start = std::isnan(current) ? 0.0 : current;
            m_startValues[i] = start;
        }
        double value = start + m_progress * (m_endValues[i] - start);
        if (m_roundToInt)
            value = std::floor(value + 0.5);
        accessor.set(value);
    }
}

void Tween::advanceTime(double time)
{
    // A frame's time is finite; anything else would stall the tween or never stop carrying over.
    if (!std::isfinite(time))
        return;
    for (;;) {
        if (time == 0.0 || (m_repeatCount == 1 && m_currentTime == m_totalTime))
            return;
        if (m_target.expired())
            return abandon();
        const double previous = m_currentTime;
        const double rest = m_totalTime - m_currentTime;
        // Nothing is left of a cycle that already ended (the repeat count was raised after the tween
        // finished): carrying over would then never consume the time.
        const double carry = (time > rest && rest > 0.0) ? time - rest : 0.0;

        m_currentTime += time;
        if (m_currentTime <= 0.0)
            return;
        if (m_currentTime > m_totalTime)
            m_currentTime = m_totalTime;

        if (m_currentCycle < 0 && previous <= 0.0 && m_currentTime > 0.0) {
            m_currentCycle = 0;
            runCallback(&Tween::m_onStart, &Tween::m_onStartArgs);
        }

        const double ratio = m_currentTime / m_totalTime;
        const bool backwards = m_reverse && m_currentCycle % 2 == 1;
        const double t = backwards ? 1.0 - ratio : ratio;
        m_progress = m_transitionFunc ? m_transitionFunc(t) : t;
        applyProgress();
        runCallback(&Tween::m_onUpdate, &Tween::m_onUpdateArgs);

        if (previous < m_totalTime && m_currentTime >= m_totalTime) {
            if (m_repeatCount == 0 || m_repeatCount > 1) {
                m_currentTime = m_repeatDelay > 0.0 ? -m_repeatDelay : 0.0;
                m_currentCycle += 1;
                if (m_repeatCount > 1)
                    m_repeatCount -= 1;
                runCallback(&Tween::m_onRepeat, &Tween::m_onRepeatArgs);
            } else {
                complete();
            }
        }
        if (carry == 0.0)
            return;
        time = carry;
    }
}

double Tween::getEndValue(std::string_view property) const
{
    for (std::size_t i = 0; i < m_properties.size(); ++i) {
        if (m_properties[i] == property)
            return m_endValues[i];
    }
    throw base::ArgumentError("The property '" + std::string(property) + "' is not animated");
}

void Tween::setTransition(std::string_view name)
{
    m_transitionName.assign(name);
    m_transitionFunc = Transitions::getTransition(name);
    if (!m_transitionFunc)
        throw base::ArgumentError("Invalid transiton: " + std::string(name));
}

void Tween::setTransitionFunc(TransitionFunc func)
{
    m_transitionFunc = std::move(func);
    m_transitionName.assign("custom");
}

void Tween::setDelay(double delay)
{
    if (std::isnan(delay))
        delay = 0.0;
    m_currentTime = m_currentTime + m_delay - delay;
    m_delay = delay;
}

void Tween::setOnStart(AnimationCallback callback)
{
    m_onStart = std::move(callback);
    ++m_callbackChanges;
}

void Tween::setOnUpdate(AnimationCallback callback)
{
    m_onUpdate = std::move(callback);
    ++m_callbackChanges;
}

void Tween::setOnRepeat(AnimationCallback callback)
{
    m_onRepeat = std::move(callback);
    ++m_callbackChanges;
}

void Tween::setOnComplete(AnimationCallback callback)
{
    m_onComplete = std::move(callback);
    ++m_callbackChanges;
}

void Tween::setOnStartArgs(AnimationArgs args)
{
    m_onStartArgs = std::move(args);
    ++m_callbackChanges;
}

void Tween::setOnUpdateArgs(AnimationArgs args)
{
    m_onUpdateArgs = std::move(args);
    ++m_callbackChanges;
}

void Tween::setOnRepeatArgs(AnimationArgs args)
{
    m_onRepeatArgs = std::move(args);
    ++m_callbackChanges;
}

void Tween::setOnCompleteArgs(AnimationArgs args)
{
    m_onCompleteArgs = std::move(args);
    ++m_callbackChanges;
}

std::shared_ptr<Tween> Tween::fromPool(TweenTarget target, double time, std::string_view transition)
{
    auto& pool = tweenPool();
    if (pool.empty())
        return std::make_shared<Tween>(std::move(target), time, transition);
    std::shared_ptr<Tween> tween = std::move(pool.back());
    pool.pop_back();
    tween->m_inPool = false;
    tween->reset(std::move(target), time, transition);
    return tween;
}

void Tween::toPool(std::shared_ptr<Tween> tween)
{
    if (!tween || tween->m_inPool)
        return; // a tween that is pooled twice would be handed out twice
    tween->m_onStart = nullptr;
    tween->m_onUpdate = nullptr;
    tween->m_onRepeat = nullptr;
    tween->m_onComplete = nullptr;
    tween->m_onStartArgs.clear();
    tween->m_onUpdateArgs.clear();
    tween->m_onRepeatArgs.clear();
    tween->m_onCompleteArgs.clear();
    ++tween->m_callbackChanges;
    tween->m_target = nullptr;
    tween->m_transitionFunc = nullptr;
    tween->removeEventListeners();
    tween->m_inPool = true;
    tweenPool().push_back(std::move(tween));
}

std::size_t Tween::poolSize() { return tweenPool().size(); }

void Tween::clearPool() { tweenPool().clear(); }

void Tween::warmPool(std::size_t idle)
{
    auto& pool = tweenPool();
    if (pool.capacity() < idle)
        pool.reserve(idle);
    while (pool.size() < idle) {
        auto tween = std::make_shared<Tween>(nullptr, 0.0, Transitions::LINEAR);
        tween->m_properties.reserve(kReservedProperties);
        tween->m_startValues.reserve(kReservedProperties);
        tween->m_endValues.reserve(kReservedProperties);
        tween->m_accessors.reserve(kReservedProperties);
        tween->reserveJugglerListeners();
        tween->m_transitionFunc = nullptr;
        tween->m_inPool = true;
        pool.push_back(std::move(tween));
    }
}

} // namespace kv::scene
