#include "scene/animation/DelayedCall.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "scene/animation/AnimationPools.h"

namespace kv::scene {
namespace {

std::vector<std::shared_ptr<DelayedCall>>& delayedCallPool() { return animationPools().delayedCalls; }

} // namespace

DelayedCall::DelayedCall(AnimationCallback call, double delay, AnimationArgs args)
{
    reset(std::move(call), delay, std::move(args));
}

DelayedCall& DelayedCall::reset(AnimationCallback call, double delay, AnimationArgs args)
{
    m_currentTime = 0.0;
    m_totalTime = std::max(delay, 0.0001);
    if (std::isnan(m_totalTime))
        m_totalTime = 0.0001;
    m_call = std::move(call);
    if (args.empty())
        m_args.clear(); // keeps the capacity of a pooled call
    else
        m_args = std::move(args);
    m_repeatCount = 1;
    ++m_resets;
    return *this;
}

void DelayedCall::advanceTime(double time)
{
    // A frame's time is finite; an infinite one would run a repeating call forever.
    if (!std::isfinite(time))
        return;
    // The call runs from locals: it may reset this delayed call (replacing the function that runs). What it
    // set stays; otherwise the call and its arguments go back in place, also when something throws.
    struct Restore {
        DelayedCall* self;
        AnimationCallback call;
        AnimationArgs args;
        std::uint64_t resets;
        ~Restore()
        {
            if (self->m_resets == resets && !self->m_inPool) {
                self->m_call.swap(call);
                self->m_args.swap(args);
            }
        }
    };
    for (;;) {
        const double previous = m_currentTime;
        m_currentTime = std::min(m_totalTime, m_currentTime + time);
        if (!(previous < m_totalTime && m_currentTime >= m_totalTime))
            return;

        if (m_repeatCount == 0 || m_repeatCount > 1) {
            const std::uint64_t resets = m_resets;
            {
                Restore restore{this, {}, {}, resets};
                restore.call.swap(m_call);
                restore.args.swap(m_args);
                restore.call(restore.args);
            }
            if (m_resets != resets)
                return; // reset by its own call: the new interval starts from nothing
            if (m_repeatCount > 0)
                m_repeatCount -= 1;
            m_currentTime = 0.0;
            time = (previous + time) - m_totalTime;
            continue;
        }

        // The removal comes first and the call after it, also for a call the dispatch returned to the pool.
        std::shared_ptr<PooledAnimatable> self = weak_from_this().lock();
        Restore restore{this, {}, {}, m_resets};
        restore.call.swap(m_call);
        restore.args.swap(m_args);
        dispatchEventWith(Event::REMOVE_FROM_JUGGLER);
        restore.call(restore.args);
        return;
    }
}

std::shared_ptr<DelayedCall> DelayedCall::fromPool(AnimationCallback call, double delay, AnimationArgs args)
{
    auto& pool = delayedCallPool();
    if (pool.empty())
        return std::make_shared<DelayedCall>(std::move(call), delay, std::move(args));
    std::shared_ptr<DelayedCall> delayedCall = std::move(pool.back());
    pool.pop_back();
    delayedCall->m_inPool = false;
    delayedCall->reset(std::move(call), delay, std::move(args));
    return delayedCall;
}

void DelayedCall::toPool(std::shared_ptr<DelayedCall> delayedCall)
{
    if (!delayedCall || delayedCall->m_inPool)
        return; // pooled twice would be handed out twice
    delayedCall->m_call = nullptr;
    delayedCall->m_args.clear();
    delayedCall->removeEventListeners();
    delayedCall->m_inPool = true;
    ++delayedCall->m_resets; // a call still running from its last interval must not put itself back
    delayedCallPool().push_back(std::move(delayedCall));
}

std::size_t DelayedCall::poolSize() { return delayedCallPool().size(); }

void DelayedCall::clearPool() { delayedCallPool().clear(); }

void DelayedCall::warmPool(std::size_t idle)
{
    auto& pool = delayedCallPool();
    if (pool.capacity() < idle)
        pool.reserve(idle);
    while (pool.size() < idle) {
        auto delayedCall = std::make_shared<DelayedCall>(AnimationCallback(), 0.0);
        delayedCall->reserveJugglerListeners();
        delayedCall->m_inPool = true;
        pool.push_back(std::move(delayedCall));
    }
}

} // namespace kv::scene
