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
    // Nothing for a tween without target or whose target has died. Throws ArgumentError "Invalid property: <name>" when
    // the target has no registered property of that name (see TweenProperties).
    void animate(std::string_view property, double endValue);
    void scaleTo(double factor);
    void moveTo(double x, double y);
    void fadeTo(double alpha);

    void advanceTime(double time) override;

    // The end value of the first entry of `property`; ArgumentError when it is not animated.
    double getEndValue(std::string_view property) const;

    bool isComplete() const { return m_currentTime >= m_totalTime && m_repeatCount == 1; }
    const TweenTarget& target() const { return m_target; }

    const std::string& transition() const { return m_transitionName; }
    // Stores the name, then looks it up; an unknown name throws ArgumentError "Invalid transiton: <name>"
    // and leaves no function set (the tween then advances linearly).
    void setTransition(std::string_view name);
    const TransitionFunc& transitionFunc() const { return m_transitionFunc; }
    // Sets the name to "custom".
    void setTransitionFunc(TransitionFunc func);

    double totalTime() const { return m_totalTime; }
    double currentTime() const { return m_currentTime; }
    // The eased value of the last update, not the time ratio.
    double progress() const { return m_progress; }

    double delay() const { return m_delay; }
    // Shifts the current time by the difference, so a delay already partly waited keeps counting.
    void setDelay(double delay);
    // Cycles still to run, the current one included; 0 repeats forever. Values below 0 count as 1.
    std::int32_t repeatCount() const { return m_repeatCount; }
    void setRepeatCount(std::int32_t count) { m_repeatCount = count < 0 ? 1 : count; }
    // Pause before each repeated cycle; a negative pause counts as none.
    double repeatDelay() const { return m_repeatDelay; }
    void setRepeatDelay(double delay) { m_repeatDelay = delay; }
    bool reverse() const { return m_reverse; }
    void setReverse(bool reverse) { m_reverse = reverse; }
    // New values are rounded as floor(value + 0.5): 2.5 gives 3 and -2.5 gives -2.
    bool roundToInt() const { return m_roundToInt; }
    void setRoundToInt(bool round) { m_roundToInt = round; }

    const AnimationCallback& onStart() const { return m_onStart; }
    void setOnStart(AnimationCallback callback);
    const AnimationCallback& onUpdate() const { return m_onUpdate; }
    void setOnUpdate(AnimationCallback callback);
    const AnimationCallback& onRepeat() const { return m_onRepeat; }
    void setOnRepeat(AnimationCallback callback);
    const AnimationCallback& onComplete() const { return m_onComplete; }
    void setOnComplete(AnimationCallback callback);
    const AnimationArgs& onStartArgs() const { return m_onStartArgs; }
    void setOnStartArgs(AnimationArgs args);
    const AnimationArgs& onUpdateArgs() const { return m_onUpdateArgs; }
    void setOnUpdateArgs(AnimationArgs args);
    const AnimationArgs& onRepeatArgs() const { return m_onRepeatArgs; }
    void setOnRepeatArgs(AnimationArgs args);
    const AnimationArgs& onCompleteArgs() const { return m_onCompleteArgs; }
    void setOnCompleteArgs(AnimationArgs args);

    // The tween a juggler starts when this one completes.
    const std::shared_ptr<Tween>& nextTween() const { return m_nextTween; }
    void setNextTween(std::shared_ptr<Tween> next) { m_nextTween = std::move(next); }

    const std::vector<std::string>& properties() const { return m_properties; }

    // The pool of idle tweens (last in, first out), used by Juggler::tween.
    static std::shared_ptr<Tween> fromPool(TweenTarget target, double time,
                                           std::string_view transition = Transitions::LINEAR);
    // Drops the target, the callbacks, their arguments and the transition function and every listener.
    // nextTween stays: the juggler that finished the tween starts it later in the same dispatch.
    static void toPool(std::shared_ptr<Tween> tween);
    static std::size_t poolSize();
    static void clearPool();
    // Tops the pool up to `idle` tweens, each with room for a move and a scale and the juggler's listeners:
    // what a scene about to start will ask of it is made beforehand instead of in its first frames.
    static void warmPool(std::size_t idle);

private:
    void resetCommon(TweenTarget target, double time);
    void applyProgress();
    struct TakenCallback;
    void runCallback(AnimationCallback Tween::*callback, AnimationArgs Tween::*args);
    // The end of the last cycle: "removeFromJuggler", then onComplete.
    void complete();
    // Completes a tween whose target died, without callbacks.
    void abandon();

    TweenTarget m_target;
    TransitionFunc m_transitionFunc;
    std::string m_transitionName;
    static constexpr std::size_t kReservedProperties = 4;
    std::vector<std::string> m_properties;
    std::vector<double> m_startValues;
    std::vector<double> m_endValues;
    std::vector<TweenProperties::Accessor> m_accessors; // parallel to m_properties
    AnimationCallback m_onStart;
    AnimationCallback m_onUpdate;
    AnimationCallback m_onRepeat;
    AnimationCallback m_onComplete;
    AnimationArgs m_onStartArgs;
    AnimationArgs m_onUpdateArgs;
    AnimationArgs m_onRepeatArgs;
    AnimationArgs m_onCompleteArgs;
    double m_totalTime = 0.0001;
    double m_currentTime = 0.0;
    double m_progress = 0.0;
    double m_delay = 0.0;
    bool m_roundToInt = false;
    std::shared_ptr<Tween> m_nextTween;
    std::int32_t m_repeatCount = 1;
    double m_repeatDelay = 0.0;
    bool m_reverse = false;
    std::int32_t m_currentCycle = -1;
    // Counts changes of callbacks and their arguments, so a running callback that replaced itself is kept.
    std::uint64_t m_callbackChanges = 0;
    bool m_inPool = false;
};

} // namespace kv::scene
