#include "app/ClientApp.h"

#include <string>

#include "base/Debugger.h"

namespace kv::app {

const char* clientVersion() { return KV_CLIENT_VERSION; }

ClientApp::ClientApp(platform::EventLoop& loop, ClientOptions options)
    : m_loop(loop)
    , m_options(std::move(options))
    , m_frameSignal(loop)
{
}

ClientApp::~ClientApp() = default;

void ClientApp::start(std::function<void(int)> onQuit)
{
    m_onQuit = std::move(onQuit);
    m_lastFrameAt = m_loop.now();
    const double fps = m_options.fixedFps ? static_cast<double>(*m_options.fixedFps) : kDefaultFps;
    base::Debugger::log("client: started in " + std::to_string(m_loop.now()) + " ms");
    if (m_options.frames && *m_options.frames == 0) {
        m_loop.post([this] { quit(0); });
        return;
    }
    m_frameSignal.startRepeating(1000.0 / fps, [this] { onFrame(); });
}

void ClientApp::onFrame()
{
    const platform::TimeMs now = m_loop.now();
    // With a fixed rate every frame advances the same time, so two runs render the same frames.
    m_lastFrameTime = m_options.fixedFps ? 1.0 / *m_options.fixedFps : static_cast<double>(now - m_lastFrameAt) / 1000.0;
    m_lastFrameAt = now;
    ++m_frames;
    if (m_options.frames && m_frames >= *m_options.frames)
        quit(0);
}

void ClientApp::quit(int exitCode)
{
    if (m_quitting)
        return;
    m_quitting = true;
    m_frameSignal.stop();
    base::Debugger::log("client: quitting after " + std::to_string(m_frames) + " frames");
    if (m_onQuit)
        m_onQuit(exitCode);
}

} // namespace kv::app
