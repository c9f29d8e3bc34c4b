#pragma once

namespace kv::engine {

// What the engine asks of the window system, which lives above it: ui/ fills the slot of the run's engine at
// start-up (KvEng::setWindowSystem); without one the calls are skipped.
class IKvWindowSystem {
public:
    virtual ~IKvWindowSystem() = default;
    // Re-fits the display-list overlay sprite to the native stage size and the design size.
    virtual void refreshUISpriteView() = 0;
};

} // namespace kv::engine
