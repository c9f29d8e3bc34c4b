#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "scene/animation/AnimationCallback.h"
#include "scene/animation/PooledAnimatable.h"
#include "scene/animation/Transitions.h"
#include "scene/animation/TweenProperties.h"

namespace kv::scene {

// Moves numeric properties of a target from their values at the first movement to end values over
// `totalTime` seconds, shaped by a transition, with an optional start delay, repeats (with a pause between
// them, every second one backwards when `reverse` is set), rounding, callbacks and a follow-up tween.
//
// One advance runs, in this order: onStart (first movement only), the property writes, onUpdate, then at the
// end of a cycle onRepeat, or the "removeFromJuggler" event followed by onComplete; time beyond the end of
// a cycle is carried into the next one within the same advance.
//
// A tween holds its target weakly: it never keeps the target alive. A tween whose target has died completes
// quietly at its next advance (no callbacks), so jugglers drop it. Create it with std::make_shared (a
// juggler's pool relies on it).
class Tween : public PooledAnimatable {
public:
    Tween(TweenTarget target, double time, std::string_view transition = Transitions::LINEAR);
    Tween(TweenTarget target, double time, TransitionFunc transition);

    // Starts over for a new target and time: delay, repeats, rounding, reverse, callbacks (onRepeat
    // included), their arguments, nextTween and the animated properties are all cleared.
    Tween& reset(TweenTarget target, double time, std::string_view transition = Transitions::LINEAR);
    Tween& reset(TweenTarget target, double time, TransitionFunc transition);

    // Animates `property` of the target to `endValue`; its start value is read at the first movement.
    // Nothing for a tween without target or whose target has died. Throws ArgumentError "Invalid property: <name>" when the target
    // has no registered property of that name (see TweenProperties).
    void animate(std::string_view property, double endValue);
    void scaleTo(double factor);
    void moveTo(double x, double y);
    void fadeTo(double alpha);

    void advanceTime(double time) override;

    // The end value of the first entry of `property`; ArgumentError when it is not animated.
    double getEndValue(std::string_view property) const;

    bool isComplete() const { return mCurrentTime >= mTotalTime && mRepeatCount == 1; }
    const TweenTarget& target() const { return mTarget; }

    const std::string& transition() const { return mTransitionName; }
    // Stores the name, then looks it up; an unknown name throws ArgumentError "Invalid transiton: <name>"
    // and leaves no function set (the tween then advances linearly).
    void setTransition(std::string_view name);
    const TransitionFunc& transitionFunc() const { return mTransitionFunc; }
    // Sets the name to "custom".
    void setTransitionFunc(TransitionFunc func);

    double totalTime() const { return mTotalTime; }
    double currentTime() const { return mCurrentTime; }
    // The eased value of the last update, not the time ratio.
    double progress() const { return mProgress; }

    double delay() const { return mDelay; }
    // Shifts the current time by the difference, so a delay already partly waited keeps counting.
    void setDelay(double delay);
    // Cycles still to run, the current one included; 0 repeats forever. Values below 0 count as 1.
    std::int32_t repeatCount() const { return mRepeatCount; }
    void setRepeatCount(std::int32_t count) { mRepeatCount = count < 0 ? 1 : count; }
    // Pause before each repeated cycle; a negative pause counts as none.
    double repeatDelay() const { return mRepeatDelay; }
    void setRepeatDelay(double delay) { mRepeatDelay = delay; }
    bool reverse() const { return mReverse; }
    void setReverse(bool reverse) { mReverse = reverse; }
    // New values are rounded as floor(value + 0.5): 2.5 gives 3 and -2.5 gives -2.
    bool roundToInt() const { return mRoundToInt; }
    void setRoundToInt(bool round) { mRoundToInt = round; }

    const AnimationCallback& onStart() const { return mOnStart; }
    void setOnStart(AnimationCallback callback);
    const AnimationCallback& onUpdate() const { return mOnUpdate; }
    void setOnUpdate(AnimationCallback callback);
    const AnimationCallback& onRepeat() const { return mOnRepeat; }
    void setOnRepeat(AnimationCallback callback);
    const AnimationCallback& onComplete() const { return mOnComplete; }
    void setOnComplete(AnimationCallback callback);
    const AnimationArgs& onStartArgs() const { return mOnStartArgs; }
    void setOnStartArgs(AnimationArgs args);
    const AnimationArgs& onUpdateArgs() const { return mOnUpdateArgs; }
    void setOnUpdateArgs(AnimationArgs args);
    const AnimationArgs& onRepeatArgs() const { return mOnRepeatArgs; }
    void setOnRepeatArgs(AnimationArgs args);
    const AnimationArgs& onCompleteArgs() const { return mOnCompleteArgs; }
    void setOnCompleteArgs(AnimationArgs args);

    // The tween a juggler starts when this one completes.
    const std::shared_ptr<Tween>& nextTween() const { return mNextTween; }
    void setNextTween(std::shared_ptr<Tween> next) { mNextTween = std::move(next); }

    const std::vector<std::string>& properties() const { return mProperties; }

    // The pool of idle tweens (last in, first out), used by Juggler::tween.
    static std::shared_ptr<Tween> fromPool(TweenTarget target, double time,
                                           std::string_view transition = Transitions::LINEAR);
    // Drops the target, the callbacks, their arguments and the transition function and every listener.
    // nextTween stays: the juggler that finished the tween starts it later in the same dispatch.
    static void toPool(std::shared_ptr<Tween> tween);
    static std::size_t poolSize();
    static void clearPool();

private:
    void resetCommon(TweenTarget target, double time);
    void applyProgress();
    struct TakenCallback;
    void runCallback(AnimationCallback Tween::*callback, AnimationArgs Tween::*args);
    // The end of the last cycle: "removeFromJuggler", then onComplete.
    void complete();
    // Completes a tween whose target died, without callbacks.
    void abandon();

    TweenTarget mTarget;
    TransitionFunc mTransitionFunc;
    std::string mTransitionName;
    std::vector<std::string> mProperties;
    std::vector<double> mStartValues;
    std::vector<double> mEndValues;
    std::vector<TweenProperties::Accessor> mAccessors; // parallel to mProperties
    AnimationCallback mOnStart;
    AnimationCallback mOnUpdate;
    AnimationCallback mOnRepeat;
    AnimationCallback mOnComplete;
    AnimationArgs mOnStartArgs;
    AnimationArgs mOnUpdateArgs;
    AnimationArgs mOnRepeatArgs;
    AnimationArgs mOnCompleteArgs;
    double mTotalTime = 0.0001;
    double mCurrentTime = 0.0;
    double mProgress = 0.0;
    double mDelay = 0.0;
    bool mRoundToInt = false;
    std::shared_ptr<Tween> mNextTween;
    std::int32_t mRepeatCount = 1;
    double mRepeatDelay = 0.0;
    bool mReverse = false;
    std::int32_t mCurrentCycle = -1;
    // Counts changes of callbacks and their arguments, so a running callback that replaced itself is kept.
    std::uint64_t mCallbackChanges = 0;
    bool mInPool = false;
};

} // namespace kv::scene
