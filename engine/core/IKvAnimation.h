#pragma once

#include <cstdint>

namespace kv::engine {

// A timeline advanced in whole milliseconds. timeMS: the time accumulated since the timeline started;
// timeInv: the length of the current step. Implementers that a juggler drives turn its seconds into
// milliseconds by truncation (step × 1000) at every step.
class IKvAnimation {
public:
    virtual ~IKvAnimation() = default;
    virtual void AdvTimeInv(std::int32_t timeMS, std::int32_t timeInv) = 0;
};

} // namespace kv::engine
