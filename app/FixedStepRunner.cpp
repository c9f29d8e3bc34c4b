#include "app/FixedStepRunner.h"

#include <string>

#include "app/ClientApp.h"
#include "platform/EventLoop.h"
#include "platform/Log.h"

namespace kv::app {

FixedStepRunner::FixedStepRunner(platform::ManualLoop& loop, ClientApp& client, std::int32_t fps)
    : FixedStepRunner(
          loop, [&client] { return client.networkIdle(); }, [&client] { client.frame(); }, fps)
{
}

FixedStepRunner::FixedStepRunner(platform::ManualLoop& loop, std::function<bool()> idle, std::function<void()> frame,
                                 std::int32_t fps)
    : m_loop(loop)
    , m_idle(std::move(idle))
    , m_frame(std::move(frame))
    , m_fps(fps > 0 ? fps : 30)
    , m_startedAt(loop.now())
{
}

void FixedStepRunner::settle()
{
    m_loop.poll();
    if (!m_loop.runUntil(m_idle, kMaxIoWaitMs))
        platform::logWarning("client: a download outlasted " + std::to_string(kMaxIoWaitMs) + " ms before frame " +
                             std::to_string(m_frames) + "; the run goes on without it and may not repeat");
}

void FixedStepRunner::step()
{
    settle();
    // Frame n starts n * 1000 / fps ms after the runner did, rounded: the clock never drifts from the frame count.
    ++m_frames;
    const platform::TimeMs target = m_startedAt + m_frames * 1000 / m_fps;
    // A timer that starts a download (a retry, say) has it finished before anything else happens, so its
    // result lands at the timer's time and the frame never sees it half done, however slow the machine.
    while (m_loop.fireNext(target))
        settle();
    m_loop.advance(target > m_loop.now() ? target - m_loop.now() : 0);
    m_frame();
}

bool FixedStepRunner::runUntil(const std::function<bool()>& done, std::int64_t maxFrames)
{
    for (std::int64_t i = 0; i < maxFrames && !done(); ++i)
        step();
    return done();
}

} // namespace kv::app
