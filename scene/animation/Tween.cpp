#include "scene/animation/Tween.h"

#include <cmath>
#include <limits>

#include "base/Errors.h"

namespace kv::scene {
namespace {

std::vector<std::shared_ptr<Tween>>& tweenPool()
{
    static std::vector<std::shared_ptr<Tween>> pool;
    return pool;
}

} // namespace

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
    mTarget = std::move(target);
    mCurrentTime = 0.0;
    mTotalTime = std::max(0.0001, time); // NaN gives the minimum too
    mProgress = 0.0;
    mDelay = 0.0;
    mRepeatDelay = 0.0;
    // All four callbacks and the follow-up go: a tween from the pool must not repeat or chain into what its
    // previous user set up.
    mOnStart = nullptr;
    mOnUpdate = nullptr;
    mOnRepeat = nullptr;
    mOnComplete = nullptr;
    mOnStartArgs.clear();
    mOnUpdateArgs.clear();
    mOnRepeatArgs.clear();
    mOnCompleteArgs.clear();
    mNextTween.reset();
    ++mCallbackChanges;
    mRoundToInt = false;
    mReverse = false;
    mRepeatCount = 1;
    mCurrentCycle = -1;
}

Tween& Tween::reset(TweenTarget target, double time, std::string_view transition)
{
    resetCommon(std::move(target), time);
    setTransition(transition);
    mProperties.clear();
    mStartValues.clear();
    mEndValues.clear();
    mAccessors.clear();
    return *this;
}

Tween& Tween::reset(TweenTarget target, double time, TransitionFunc transition)
{
    resetCommon(std::move(target), time);
    if (!transition)
        throw base::ArgumentError("Transition must be either a string or a function");
    setTransitionFunc(std::move(transition));
    mProperties.clear();
    mStartValues.clear();
    mEndValues.clear();
    mAccessors.clear();
    return *this;
}

void Tween::animate(std::string_view property, double endValue)
{
    if (!mTarget || mTarget.expired())
        return;
    TweenProperties::Accessor accessor = TweenProperties::find(mTarget, property);
    if (!accessor)
        throw base::ArgumentError("Invalid property: " + std::string(property));
    mProperties.emplace_back(property);
    mStartValues.push_back(std::numeric_limits<double>::quiet_NaN());
    mEndValues.push_back(endValue);
    mAccessors.push_back(accessor);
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
        , changes(owner.mCallbackChanges)
    {
        call.swap(tween.*callback);
        arguments.swap(tween.*args);
    }
    ~TakenCallback()
    {
        if (tween.mCallbackChanges == changes) {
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
    TakenCallback taken(*this, &Tween::mOnComplete, &Tween::mOnCompleteArgs);
    dispatchEventWith(Event::REMOVE_FROM_JUGGLER);
    taken.call(taken.arguments);
}

void Tween::abandon()
{
    // Nothing is left to animate, and the callbacks would mostly reach into the dead target: finish without
    // them, so the juggler lets the tween go (and the pool takes it back) as after a normal completion.
    mCurrentTime = mTotalTime;
    mRepeatCount = 1;
    std::shared_ptr<PooledAnimatable> self = weak_from_this().lock();
    dispatchEventWith(Event::REMOVE_FROM_JUGGLER);
}

void Tween::applyProgress()
{
    // Held for the writes: a setter may drop the target's last owner.
    const std::shared_ptr<void> alive = mTarget.lock();
    if (!alive)
        return; // a pooled tween, or one whose target died, has no object to write to
    const std::size_t count = mAccessors.size();
    for (std::size_t i = 0; i < count; ++i) {
        const TweenProperties::Accessor& accessor = mAccessors[i];
        double start = mStartValues[i];
        if (std::isnan(start)) {
            const double current = accessor.get();
            start = std::isnan(current) ? 0.0 : current;
            mStartValues[i] = start;
        }
        double value = start + mProgress * (mEndValues[i] - start);
        if (mRoundToInt)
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
        if (time == 0.0 || (mRepeatCount == 1 && mCurrentTime == mTotalTime))
            return;
        if (mTarget.expired())
            return abandon();
        const double previous = mCurrentTime;
        const double rest = mTotalTime - mCurrentTime;
        // Nothing is left of a cycle that already ended (the repeat count was raised after the tween
        // finished): carrying over would then never consume the time.
        const double carry = (time > rest && rest > 0.0) ? time - rest : 0.0;

        mCurrentTime += time;
        if (mCurrentTime <= 0.0)
            return;
        if (mCurrentTime > mTotalTime)
            mCurrentTime = mTotalTime;

        if (mCurrentCycle < 0 && previous <= 0.0 && mCurrentTime > 0.0) {
            mCurrentCycle = 0;
            runCallback(&Tween::mOnStart, &Tween::mOnStartArgs);
        }

        const double ratio = mCurrentTime / mTotalTime;
        const bool backwards = mReverse && mCurrentCycle % 2 == 1;
        const double t = backwards ? 1.0 - ratio : ratio;
        mProgress = mTransitionFunc ? mTransitionFunc(t) : t;
        applyProgress();
        runCallback(&Tween::mOnUpdate, &Tween::mOnUpdateArgs);

        if (previous < mTotalTime && mCurrentTime >= mTotalTime) {
            if (mRepeatCount == 0 || mRepeatCount > 1) {
                mCurrentTime = mRepeatDelay > 0.0 ? -mRepeatDelay : 0.0;
                mCurrentCycle += 1;
                if (mRepeatCount > 1)
                    mRepeatCount -= 1;
                runCallback(&Tween::mOnRepeat, &Tween::mOnRepeatArgs);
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
    for (std::size_t i = 0; i < mProperties.size(); ++i) {
        if (mProperties[i] == property)
            return mEndValues[i];
    }
    throw base::ArgumentError("The property '" + std::string(property) + "' is not animated");
}

void Tween::setTransition(std::string_view name)
{
    mTransitionName.assign(name);
    mTransitionFunc = Transitions::getTransition(name);
    if (!mTransitionFunc)
        throw base::ArgumentError("Invalid transiton: " + std::string(name));
}

void Tween::setTransitionFunc(TransitionFunc func)
{
    mTransitionFunc = std::move(func);
    mTransitionName.assign("custom");
}

void Tween::setDelay(double delay)
{
    if (std::isnan(delay))
        delay = 0.0;
    mCurrentTime = mCurrentTime + mDelay - delay;
    mDelay = delay;
}

void Tween::setOnStart(AnimationCallback callback)
{
    mOnStart = std::move(callback);
    ++mCallbackChanges;
}

void Tween::setOnUpdate(AnimationCallback callback)
{
    mOnUpdate = std::move(callback);
    ++mCallbackChanges;
}

void Tween::setOnRepeat(AnimationCallback callback)
{
    mOnRepeat = std::move(callback);
    ++mCallbackChanges;
}

void Tween::setOnComplete(AnimationCallback callback)
{
    mOnComplete = std::move(callback);
    ++mCallbackChanges;
}

void Tween::setOnStartArgs(AnimationArgs args)
{
    mOnStartArgs = std::move(args);
    ++mCallbackChanges;
}

void Tween::setOnUpdateArgs(AnimationArgs args)
{
    mOnUpdateArgs = std::move(args);
    ++mCallbackChanges;
}

void Tween::setOnRepeatArgs(AnimationArgs args)
{
    mOnRepeatArgs = std::move(args);
    ++mCallbackChanges;
}

void Tween::setOnCompleteArgs(AnimationArgs args)
{
    mOnCompleteArgs = std::move(args);
    ++mCallbackChanges;
}

std::shared_ptr<Tween> Tween::fromPool(TweenTarget target, double time, std::string_view transition)
{
    auto& pool = tweenPool();
    if (pool.empty())
        return std::make_shared<Tween>(std::move(target), time, transition);
    std::shared_ptr<Tween> tween = std::move(pool.back());
    pool.pop_back();
    tween->mInPool = false;
    tween->reset(std::move(target), time, transition);
    return tween;
}

void Tween::toPool(std::shared_ptr<Tween> tween)
{
    if (!tween || tween->mInPool)
        return; // a tween that is pooled twice would be handed out twice
    tween->mOnStart = nullptr;
    tween->mOnUpdate = nullptr;
    tween->mOnRepeat = nullptr;
    tween->mOnComplete = nullptr;
    tween->mOnStartArgs.clear();
    tween->mOnUpdateArgs.clear();
    tween->mOnRepeatArgs.clear();
    tween->mOnCompleteArgs.clear();
    ++tween->mCallbackChanges;
    tween->mTarget = nullptr;
    tween->mTransitionFunc = nullptr;
    tween->removeEventListeners();
    tween->mInPool = true;
    tweenPool().push_back(std::move(tween));
}

std::size_t Tween::poolSize() { return tweenPool().size(); }

void Tween::clearPool() { tweenPool().clear(); }

} // namespace kv::scene
