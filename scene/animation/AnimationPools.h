#pragma once

#include <memory>
#include <vector>

namespace kv::scene {

class DelayedCall;
class Tween;

// The finished tweens and delayed calls kept for reuse. One for the process: a pooled object was reset when it
// came back and holds nothing of the run that used it, so any run may take it.
struct AnimationPools {
    std::vector<std::shared_ptr<Tween>> tweens;
    std::vector<std::shared_ptr<DelayedCall>> delayedCalls;
};

AnimationPools& animationPools();

} // namespace kv::scene
