#pragma once

#include <cstdint>
#include <functional>

namespace kv::platform {
class ManualLoop;
}

namespace kv::app {

class ClientApp;

// A fixed-rate run on a simulated clock. Before the clock moves, the loop's I/O runs until no download of the
// client is under way (bounded by a wait on the real clock); then the frame's timers fire one at a time, each
// followed by the same wait for the downloads it started, and only then is the frame drawn. Waits and retries
// run on that clock, and a download takes no game time, so what a frame shows depends on the frame's number,
// not on how fast the machine or the network was. A game-server answer is handled in the first frame after it
// arrived (against a local server: the next frame).
class FixedStepRunner {
public:
    // Only a download that stalls meets this bound; the run then goes on, and logs that it may not repeat.
    static constexpr int kMaxIoWaitMs = 10000;

    // The client must have been told setDrivenFrames(true) before its start().
    FixedStepRunner(platform::ManualLoop& loop, ClientApp& client, std::int32_t fps);
    // `idle` tells that no download is under way; `frame` draws one frame.
    FixedStepRunner(platform::ManualLoop& loop, std::function<bool()> idle, std::function<void()> frame,
                    std::int32_t fps);

    void step();
    // Steps until `done` holds (checked before each frame) or `maxFrames` frames ran; returns done().
    bool runUntil(const std::function<bool()>& done, std::int64_t maxFrames);
    std::int64_t frames() const { return m_frames; }

private:
    void settle();

    platform::ManualLoop& m_loop;
    std::function<bool()> m_idle;
    std::function<void()> m_frame;
    std::int32_t m_fps;
    // Frames count from the loop's time when the runner was made: a loop that ran before (an earlier client of
    // a walk) must not hold the clock still until the frame count catches up with it.
    std::int64_t m_startedAt = 0;
    std::int64_t m_frames = 0;
};

} // namespace kv::app
