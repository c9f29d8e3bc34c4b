#pragma once

#include <cstdint>

#include "app/ClientOptions.h"
#include "platform/EventLoop.h"

namespace kv::app {

// The running client: owns the frame signal on the platform loop and says when to quit.
// It runs on any EventLoop, so tests drive it on the manual clock.
class ClientApp {
public:
    static constexpr double kDefaultFps = 60.0;

    ClientApp(platform::EventLoop& loop, ClientOptions options);
    ~ClientApp();

    // Starts the frame signal; onQuit is called once, when the client is done (after --frames N, or quit()).
    void start(std::function<void(int exitCode)> onQuit);
    void quit(int exitCode);

    std::int64_t frameCount() const { return m_frames; }
    // Seconds the last frame advanced the game by.
    double lastFrameTime() const { return m_lastFrameTime; }

private:
    void onFrame();

    platform::EventLoop& m_loop;
    ClientOptions m_options;
    platform::Timer m_frameSignal;
    std::function<void(int)> m_onQuit;
    std::int64_t m_frames = 0;
    platform::TimeMs m_lastFrameAt = 0;
    double m_lastFrameTime = 0;
    bool m_quitting = false;
};

const char* clientVersion();

// Loads the settings file the options name (or <app-dir>/settings.json). A missing default file is only
// warned about, since nothing the client does yet needs it; a named file that is missing or broken is an
// error. Returns false on error, after logging it.
bool loadSettings(const ClientOptions& options);

} // namespace kv::app
