#include "app/FixedStepRunner.h"

#include "app/ClientApp.h"
#include "platform/EventLoop.h"

namespace kv::app {

FixedStepRunner::FixedStepRunner(platform::ManualLoop& loop, ClientApp& client, std::int32_t fps)
    : m_loop(loop)
    , m_client(client)
    , m_fps(fps > 0 ? fps : 30)
{
}

void FixedStepRunner::step()
{
    m_loop.poll();
    m_loop.runUntil([this] { return m_client.networkIdle(); }, kMaxIoWaitMs);
    // Frame n starts at n * 1000 / fps ms, rounded: the clock never drifts from the frame count.
    ++m_frames;
    const platform::TimeMs target = m_frames * 1000 / m_fps;
    m_loop.advance(target > m_loop.now() ? target - m_loop.now() : 0);
    m_client.frame();
}

bool FixedStepRunner::runUntil(const std::function<bool()>& done, std::int64_t maxFrames)
{
    for (std::int64_t i = 0; i < maxFrames && !done(); ++i)
        step();
    return done();
}

} // namespace kv::app
