#pragma once

#include <cstdint>
#include <functional>

namespace kv::platform {
class ManualLoop;
}

namespace kv::app {

class ClientApp;

// A fixed-rate run on a simulated clock: between two frames the loop's I/O runs until no download of the
// client is under way (bounded by a wait on the real clock), then the loop's clock moves by exactly one frame
// and the frame is drawn. Waits and retries run on that clock, and a download takes no game time, so what a
// frame shows depends on the frame's number, not on how fast the machine or the network was. A game-server
// answer is handled in the first frame after it arrived (against a local server: the next frame).
class FixedStepRunner {
public:
    static constexpr int kMaxIoWaitMs = 2000;

    // The client must have been told setDrivenFrames(true) before its start().
    FixedStepRunner(platform::ManualLoop& loop, ClientApp& client, std::int32_t fps);

    void step();
    // Steps until `done` holds (checked before each frame) or `maxFrames` frames ran; returns done().
    bool runUntil(const std::function<bool()>& done, std::int64_t maxFrames);
    std::int64_t frames() const { return m_frames; }

private:
    platform::ManualLoop& m_loop;
    ClientApp& m_client;
    std::int32_t m_fps;
    std::int64_t m_frames = 0;
};

} // namespace kv::app
