#pragma once

namespace kv::scene {

// Anything advanced in time. Jugglers hold animatables by std::shared_ptr and advance them once per pass.
class IAnimatable {
public:
    virtual ~IAnimatable() = default;
    // `time` is the time that has passed, in seconds.
    virtual void advanceTime(double time) = 0;
};

} // namespace kv::scene
