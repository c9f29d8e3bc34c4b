#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "scene/animation/AnimationCallback.h"
#include "scene/animation/Transitions.h"
#include "scene/animation/TweenProperties.h"
#include "scene_events/EventDispatcher.h"

namespace kv::engine {

// The effects' tween: its owner drives it with the milliseconds elapsed since the segment began, and every call
// sets (seeks) the clock instead of adding a step, so a smaller time moves it backwards. Never held by a juggler.
//
// A single-run tween writes nothing once the clock reaches its end: the owner applies the exact end state when
// its next point becomes current. Properties are resolved once, in animate (TweenProperties), never by name per
// step. The target is held weakly; a dead target makes advanceTime do nothing.
class KvTween : public scene::EventDispatcher {
public:
    KvTween(scene::TweenTarget target, double time, std::string_view transition = scene::Transitions::LINEAR);

    // Everything but onRepeat and its arguments starts over; an unknown transition name throws ArgumentError
    // "Invalid transiton: <name>" after the tween has been reset.
    KvTween& reset(scene::TweenTarget target, double time, std::string_view transition = scene::Transitions::LINEAR);
    KvTween& reset(scene::TweenTarget target, double time, scene::TransitionFunc transition);

    // Nothing without a target (or for a property the target does not have).
    void animate(std::string_view property, double endValue);
    void moveTo(double x, double y);
    void scaleTo(double factor);
    void fadeTo(double alpha);

    // Seeks to timeMS after the segment's start (at most the total time) and writes the eased values.
    void advanceTime(std::int32_t timeMS);

    // ArgumentError "The property '<name>' is not animated" for a name not animated.
    double getEndValue(std::string_view property) const;

    bool isComplete() const { return m_currentTime >= m_totalTime && m_repeatCount == 1; }
    const scene::TweenTarget& target() const { return m_target; }
    const std::string& transition() const { return m_transitionName; }
    // Stores the name, then looks it up: ArgumentError "Invalid transiton: <name>" when unknown (the name reads
    // back, the previous function stays).
    void setTransition(std::string_view name);
    const scene::TransitionFunc& transitionFunc() const { return m_transitionFunc; }
    void setTransitionFunc(scene::TransitionFunc func);
    double totalTime() const { return m_totalTime; }
    double currentTime() const { return m_currentTime; }
    double delay() const { return m_delay; }
    void setDelay(double delay);
    std::int32_t repeatCount() const { return m_repeatCount; }
    void setRepeatCount(std::int32_t count) { m_repeatCount = count; }
    double repeatDelay() const { return m_repeatDelay; }
    void setRepeatDelay(double delay) { m_repeatDelay = delay; }
    bool reverse() const { return m_reverse; }
    void setReverse(bool reverse) { m_reverse = reverse; }
    // Written values become floor(value + 0.5): 3.5 gives 4, -3.5 gives -3.
    bool roundToInt() const { return m_roundToInt; }
    void setRoundToInt(bool round) { m_roundToInt = round; }
    std::int32_t currentCycle() const { return m_currentCycle; }

    void setOnStart(scene::AnimationCallback cb, scene::AnimationArgs args = {});
    void setOnUpdate(scene::AnimationCallback cb, scene::AnimationArgs args = {});
    void setOnRepeat(scene::AnimationCallback cb, scene::AnimationArgs args = {});
    void setOnComplete(scene::AnimationCallback cb, scene::AnimationArgs args = {});

    const std::shared_ptr<KvTween>& nextTween() const { return m_nextTween; }
    void setNextTween(std::shared_ptr<KvTween> next) { m_nextTween = std::move(next); }
    std::span<const std::string> properties() const { return {m_properties.data(), m_propertyCount}; }

    static std::shared_ptr<KvTween> fromPool(scene::TweenTarget target, double time,
                                             std::string_view transition = scene::Transitions::LINEAR);
    static void toPool(std::shared_ptr<KvTween> tween);
    static void clearPool();

private:
    void resetCommon(scene::TweenTarget target, double time);

    scene::TweenTarget m_target;
    scene::TransitionFunc m_transitionFunc;
    std::string m_transitionName;
    std::vector<std::string> m_properties; // the first m_propertyCount are animated
    std::size_t m_propertyCount = 0;
    std::vector<double> m_startValues;
    std::vector<double> m_endValues;
    std::vector<scene::TweenProperties::Accessor> m_accessors;
    scene::AnimationCallback m_onStart, m_onUpdate, m_onRepeat, m_onComplete;
    scene::AnimationArgs m_onStartArgs, m_onUpdateArgs, m_onRepeatArgs, m_onCompleteArgs;
    double m_totalTime = 0.0001;
    double m_currentTime = 0;
    double m_delay = 0;
    bool m_roundToInt = false;
    std::shared_ptr<KvTween> m_nextTween;
    std::int32_t m_repeatCount = 1;
    double m_repeatDelay = 0;
    bool m_reverse = false;
    std::int32_t m_currentCycle = -1;
};

} // namespace kv::engine
