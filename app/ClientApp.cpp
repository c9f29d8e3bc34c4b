#include "app/ClientApp.h"

#include <string>

#include <filesystem>

#include "base/Debugger.h"
#include "base/Settings.h"
#include "net/DigestSettings.h"
#include "platform/Log.h"

namespace kv::app {

const char* clientVersion() { return KV_CLIENT_VERSION; }

bool loadSettings(const ClientOptions& options)
{
    const bool named = !options.settingsFile.empty();
    const std::filesystem::path path =
        named ? std::filesystem::path(options.settingsFile) : std::filesystem::path(options.appDir) / "settings.json";
    std::error_code error;
    if (!named && !std::filesystem::exists(path, error)) {
        platform::logWarning("client: no settings file at " + path.string() +
                             "; encoded configuration and the game connection need one");
        return true;
    }
    const std::string failure = base::Settings::load(path);
    if (!failure.empty()) {
        platform::logError("client: " + failure);
        return false;
    }
    net::DigestSettings digest;
    std::string digestError;
    if (!net::DigestSettings::fromSettings(base::Settings::current(), digest, &digestError)) {
        platform::logError("client: " + digestError);
        return false;
    }
    net::DigestSettings::install(std::move(digest));
    return true;
}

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
