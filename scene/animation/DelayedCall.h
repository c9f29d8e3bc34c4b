#pragma once

#include <cstdint>
#include <memory>

#include "scene/animation/AnimationCallback.h"
#include "scene/animation/PooledAnimatable.h"

namespace kv::scene {

// Calls a function with an argument list once a delay has passed, once or repeatedly. When the last
// interval ends it dispatches "removeFromJuggler" first and runs the call afterwards, so listeners may reset
// it and add it to a juggler again.
//
// The call holds what it needs; to call into an object that may be destroyed first, make it with
// AnimationCallback::bind, which does nothing once the object is gone.
class DelayedCall : public PooledAnimatable {
public:
    DelayedCall(AnimationCallback call, double delay, AnimationArgs args = {});

    DelayedCall& reset(AnimationCallback call, double delay, AnimationArgs args = {});

    void advanceTime(double time) override;

    bool isComplete() const { return m_repeatCount == 1 && m_currentTime >= m_totalTime; }
    double totalTime() const { return m_totalTime; }
    double currentTime() const { return m_currentTime; }
    // How many times the call runs; 0 means forever. Values below 0 count as 1.
    std::int32_t repeatCount() const { return m_repeatCount; }
    void setRepeatCount(std::int32_t count) { m_repeatCount = count < 0 ? 1 : count; }

    // The pool of idle delayed calls (last in, first out), used by Juggler::delayCall and repeatCall.
    static std::shared_ptr<DelayedCall> fromPool(AnimationCallback call, double delay, AnimationArgs args = {});
    // Drops the call, its arguments and every listener.
    static void toPool(std::shared_ptr<DelayedCall> delayedCall);
    static std::size_t poolSize();
    static void clearPool();
    // Tops the pool up to `idle` delayed calls, each with room for the juggler's listeners.
    static void warmPool(std::size_t idle);

private:
    double m_currentTime = 0.0;
    double m_totalTime = 0.0001;
    AnimationCallback m_call;
    AnimationArgs m_args;
    std::int32_t m_repeatCount = 1;
    // Counts resets, so a call that reset its own delayed call ends the old interval's bookkeeping.
    std::uint64_t m_resets = 0;
    bool m_inPool = false;
};

} // namespace kv::scene
