#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ClientOptions.h"
#include "app/StartHooks.h"
#include "base/CurrentRun.h"
#include "platform/EventLoop.h"
#include "platform/files/FileRoot.h"
#include "platform/gpu/GlesContext.h"
#include "platform/overlay/NativeOverlay.h"
#include "platform/stage/NativeApplication.h"
#include "platform/stage/NativeStage.h"
#include "scene_events/Subscription.h"

namespace kv::platform {
class HttpClient;
}

namespace kv::scene {
class SceneGraph;
}

namespace kv::shell {
class PhoneShellStore;
}

namespace kv::game {
class GameUserConfig;
}

namespace kv::platform {
class AnalyticsFileSink;
}

namespace kv::engine {
class DebugViewer;
}

namespace kv::app {

class CommonUiSetup;
class ConfigDispatch;
class FeatureList;
class GameConnectionHost;
class GameLoginScreens;
class GameSession;
class KvGameSwc;
class PlayerScript;
class WindowSetup;

// The running client: it opens the native stage (an SDL2 window where a display exists, else headless),
// runs the scene graph's root instance on it, owns the frame signal on the platform loop and says when to
// quit. It runs on any EventLoop, so tests drive it on the manual clock with a stage of their own.
class ClientApp {
public:
    static constexpr double kDefaultFps = 60.0;
    static constexpr std::int32_t kStageWidth = 960;
    static constexpr std::int32_t kStageHeight = 640;

    // Without a stage, start() opens one as the options say.
    ClientApp(platform::EventLoop& loop, ClientOptions options, std::unique_ptr<platform::NativeStage> stage = nullptr);
    ~ClientApp();

    // An SDL2 window unless headless was asked for or no window can be opened; `kind` says which it is.
    static std::unique_ptr<platform::NativeStage> openStage(platform::EventLoop& loop, const ClientOptions& options,
                                                            std::string* kind = nullptr);
    // GPU contexts for the native stage: OpenGL ES offscreen (Mesa's surfaceless EGL headless), or into a
    // window's surface when a target is given. With a storage directory, linked shader programs are kept there
    // between runs.
    static platform::NativeSurface::ContextFactory
    glesContexts(std::int32_t width, std::int32_t height, std::filesystem::path storageDir = {},
                 const platform::GlesContext::WindowTarget* window = nullptr);
    // --storage-dir, else $XDG_DATA_HOME/kv-client, else ~/.local/share/kv-client; empty when none is known.
    static std::filesystem::path storageDirectory(const ClientOptions& options);

    // Starts the scene graph and the frame signal; onQuit is called once, when the client is done (after
    // --frames N, or quit()). The exit code is 1 when the screenshot could not be written. When no GPU context
    // can be had, the fatal error shows in the window until the user closes it; headless, the screenshot (of
    // the message) is written at once and the exit code is 1.
    void start(std::function<void(int exitCode)> onQuit);
    void quit(int exitCode);

    // Frames drawn only by frame() (a fixed-step runner moves the clock between them); set before start().
    void setDrivenFrames(bool driven) { m_drivenFrames = driven; }
    // The real clock (ms) a fixed-step run's player script measures its waits on besides its frames.
    void setPaceClock(std::function<std::int64_t()> clockMs) { m_paceClock = std::move(clockMs); }
    // One frame now.
    void frame();
    // No download of the shell, the start chain or the resource registry, and no payment report, under way.
    bool networkIdle() const;

    // The player's input, played once per frame from the next frame on (replacing any script before). With
    // --until or --auto-login, start() sets one up.
    void setPlayerScript(std::shared_ptr<PlayerScript> script) { m_script = std::move(script); }
    PlayerScript* playerScript() const { return m_script.get(); }
    platform::NativeApplication& application() { return m_application; }
    // Writes the frame shown now (with the native layers above it) as PNG; false when it could not.
    bool saveScreenshot(const std::string& file);

    std::int64_t frameCount() const { return m_frames; }
    // Seconds the last frame advanced the game by.
    double lastFrameTime() const { return m_lastFrameTime; }
    platform::NativeStage* stage() const { return m_stage.get(); }
    // The demo scene's graph until the main module starts the engine, the engine's from then on.
    scene::SceneGraph* sceneGraph() const;
    KvGameSwc* mainModule() const { return m_mainModule.get(); }
    ConfigDispatch& configDispatch() { return *m_dispatch; }
    WindowSetup& windowSetup() { return *m_windowSetup; }
    CommonUiSetup& uiSetup() { return *m_uiSetup; }
    // Null until the main module is made.
    GameLoginScreens* loginScreens() const { return m_screens.get(); }
    // The start-up shell on the native layer beneath the scene graph's own overlay.
    shell::PhoneShellStore* shell() const { return m_shell.get(); }
    platform::NativeOverlay& shellOverlay() { return m_shellOverlay; }

private:
    class ClientLifecycle;
    // How often the end of the run is run again for services its ending started.
    static constexpr int kEndPasses = 3;

    void onFrame();
    // With a fixed rate frames follow one another without waiting for the clock.
    void scheduleNextFrame();
    // The view port follows the native stage's size.
    void fitViewPort();
    // False when no GPU frame could be had, even if a picture of the native layer was written.
    bool writeScreenshot();
    void startShell();
    void startAudio();
    void startPlayerScript();
    void installWindowSetup();
    void attachLifecycle();
    std::shared_ptr<KvGameSwc> makeMainModule();
    // The shell's, the boxes' and the login road's layouts and atlases, loaded before the features'.
    static std::vector<std::string> loginRoadPreload();
    std::unique_ptr<GameLoginScreens> makeLoginScreens();
    void startEngine(const std::string& host, const std::string& resUrl, std::int32_t osType,
                     std::function<void()> started);
    // The stage's colour, opaque, at the stage's size: what shows where no GPU frame is.
    platform::PixelBuffer backgroundFrame() const;

    // Logs, once everything of the run has gone, each layer whose current object the run left set.
    struct LeftCheck {
        base::CurrentRun::Held before = base::CurrentRun::held();
        ~LeftCheck();
    };

    // First, so that it is the last to go.
    LeftCheck m_leftCheck;
    platform::EventLoop& m_loop;
    ClientOptions m_options;
    // The run's own state; everything the run starts later ends before it.
    std::unique_ptr<GameSession> m_session;
    platform::NativeApplication m_application;
    std::unique_ptr<platform::NativeStage> m_stage;
    platform::NativeOverlay m_shellOverlay;
    std::unique_ptr<platform::FileRoot> m_appDir;
    std::unique_ptr<platform::FileRoot> m_storage;
    std::unique_ptr<platform::HttpClient> m_http;
    std::shared_ptr<const platform::Files> m_files; // the application and storage folders, for sounds too
    std::unique_ptr<platform::AnalyticsFileSink> m_analytics;
    std::shared_ptr<shell::PhoneShellStore> m_shell;
    std::unique_ptr<scene::SceneGraph> m_sceneGraph;
    std::unique_ptr<ConfigDispatch> m_dispatch;
    std::unique_ptr<WindowSetup> m_windowSetup;
    std::unique_ptr<CommonUiSetup> m_uiSetup;
    std::unique_ptr<IStartMusic> m_music;
    std::unique_ptr<GameLoginScreens> m_screens;
    std::unique_ptr<game::GameUserConfig> m_userConfig;
    std::shared_ptr<KvGameSwc> m_mainModule;
    std::unique_ptr<GameConnectionHost> m_connectionHost;
    std::unique_ptr<engine::DebugViewer> m_debugViewer;
    // The run's features (app/FeatureList.cpp), made with the main module.
    std::unique_ptr<FeatureList> m_features;
    std::shared_ptr<platform::HttpClient> m_mainHttp;
    std::shared_ptr<PlayerScript> m_script;
    bool m_drivenFrames = false;
    std::function<std::int64_t()> m_paceClock;
    bool m_engineStarted = false;
    scene::Subscription m_rootCreated;
    platform::Timer m_frameSignal;
    std::function<void(int)> m_onQuit;
    std::int64_t m_frames = 0;
    platform::TimeMs m_lastFrameAt = 0;
    double m_lastFrameTime = 0;
    bool m_quitting = false;
    bool m_showsFrames = false;
    bool m_fatalErrorShown = false;
    // scripts/bench-startup times the start to the first frame that shows the login scene.
    bool m_loginFrameLogged = false;
    // Frames posted to the loop see through this whether the client is still there.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

const char* clientVersion();

// Loads the settings file the options name (or <app-dir>/settings.json). A missing default file is only
// warned about (the client runs without encoded configuration and the game connection); a named file that is
// missing or broken is an error. Returns false on error, after logging it.
bool loadSettings(const ClientOptions& options);

} // namespace kv::app
