#pragma once

#include <memory>

#include "ui/widgets/GameNumberTips.h"

namespace kv::scene {
class DelayedCall;
class DisplayObjectContainer;
} // namespace kv::scene

namespace kv::ui {

class WindowSystem;

// The run's floating number tips waiting to start (GameNumberTips forwards to it): the container they show
// in, the queue and the pending half-second check. Ending it disposes the tips that never started and stops
// the check.
class NumberTipQueue {
public:
    NumberTipQueue() = default;
    ~NumberTipQueue();
    // The window system's, made on first use.
    static NumberTipQueue& of(WindowSystem& windows);
    NumberTipQueue(const NumberTipQueue&) = delete;
    NumberTipQueue& operator=(const NumberTipQueue&) = delete;

    std::weak_ptr<scene::DisplayObjectContainer> atUI;
    std::shared_ptr<GameNumberTips::TipQueue> tips = std::make_shared<GameNumberTips::TipQueue>();
    std::shared_ptr<scene::DelayedCall> check;
};

} // namespace kv::ui
