#include "scene/animation/DelayedCall.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kv::scene {
namespace {

std::vector<std::shared_ptr<DelayedCall>>& delayedCallPool()
{
    static std::vector<std::shared_ptr<DelayedCall>> pool;
    return pool;
}

} // namespace

DelayedCall::DelayedCall(AnimationCallback call, double delay, AnimationArgs args)
{
    reset(std::move(call), delay, std::move(args));
}

DelayedCall& DelayedCall::reset(AnimationCallback call, double delay, AnimationArgs args)
{
    mCurrentTime = 0.0;
    mTotalTime = std::max(delay, 0.0001);
    if (std::isnan(mTotalTime))
        mTotalTime = 0.0001;
    mCall = std::move(call);
    if (args.empty())
        mArgs.clear(); // keeps the capacity of a pooled call
    else
        mArgs = std::move(args);
    mRepeatCount = 1;
    ++mResets;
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
            if (self->mResets == resets && !self->mInPool) {
                self->mCall.swap(call);
                self->mArgs.swap(args);
            }
        }
    };
    for (;;) {
        const double previous = mCurrentTime;
        mCurrentTime = std::min(mTotalTime, mCurrentTime + time);
        if (!(previous < mTotalTime && mCurrentTime >= mTotalTime))
            return;

        if (mRepeatCount == 0 || mRepeatCount > 1) {
            const std::uint64_t resets = mResets;
            {
                Restore restore{this, {}, {}, resets};
                restore.call.swap(mCall);
                restore.args.swap(mArgs);
                restore.call(restore.args);
            }
            if (mResets != resets)
                return; // reset by its own call: the new interval starts from nothing
            if (mRepeatCount > 0)
                mRepeatCount -= 1;
            mCurrentTime = 0.0;
            time = (previous + time) - mTotalTime;
            continue;
        }

        // The removal comes first and the call after it, also for a call the dispatch returned to the pool.
        std::shared_ptr<PooledAnimatable> self = weak_from_this().lock();
        Restore restore{this, {}, {}, mResets};
        restore.call.swap(mCall);
        restore.args.swap(mArgs);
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
    delayedCall->mInPool = false;
    delayedCall->reset(std::move(call), delay, std::move(args));
    return delayedCall;
}

void DelayedCall::toPool(std::shared_ptr<DelayedCall> delayedCall)
{
    if (!delayedCall || delayedCall->mInPool)
        return; // pooled twice would be handed out twice
    delayedCall->mCall = nullptr;
    delayedCall->mArgs.clear();
    delayedCall->removeEventListeners();
    delayedCall->mInPool = true;
    ++delayedCall->mResets; // a call still running from its last interval must not put itself back
    delayedCallPool().push_back(std::move(delayedCall));
}

std::size_t DelayedCall::poolSize() { return delayedCallPool().size(); }

void DelayedCall::clearPool() { delayedCallPool().clear(); }

} // namespace kv::scene
