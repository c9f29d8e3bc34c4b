#include "app/ClientApp.h"

#include <filesystem>
#include <string>

#include "app/DemoRoot.h"
#include "base/Debugger.h"
#include "base/Settings.h"
#include "net/DigestSettings.h"
#include "platform/Log.h"
#include "platform/gpu/GlesContext.h"
#include "platform/gpu/PngWriter.h"
#include "platform/stage/SdlStage.h"
#include "scene/core/SceneGraph.h"
#include "scene/display/Sprite.h"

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

ClientApp::ClientApp(platform::EventLoop& loop, ClientOptions options, std::unique_ptr<platform::NativeStage> stage)
    : m_loop(loop)
    , m_options(std::move(options))
    , m_application("LNX")
    , m_stage(std::move(stage))
    , m_frameSignal(loop)
{
}

ClientApp::~ClientApp()
{
    m_frameSignal.stop();
    // The root instance goes before the stage it listens to.
    m_sceneGraph.reset();
}

platform::NativeSurface::ContextFactory ClientApp::glesContexts(std::int32_t width, std::int32_t height)
{
    return [width, height](const std::string&, const std::string&) {
        platform::NativeSurface::Answer answer;
        std::string reason;
        answer.context = platform::GlesContext::createHeadless(width, height, &reason);
        if (!answer.context) {
            platform::logWarning("client: no GPU context: " + reason);
            answer.errorText = reason;
        }
        return answer;
    };
}

std::unique_ptr<platform::NativeStage> ClientApp::openStage(platform::EventLoop& loop, const ClientOptions& options,
                                                            std::string* kind)
{
    auto contexts = glesContexts(kStageWidth, kStageHeight);
    if (!options.headless) {
        std::string reason;
        auto window = platform::SdlStage::create(loop, kStageWidth, kStageHeight, 0x000000, contexts, "client",
                                                 &reason);
        if (window) {
            if (kind)
                *kind = "window";
            return window;
        }
        base::Debugger::log("client: running headless (" + reason + ")");
    }
    if (kind)
        *kind = "headless";
    auto stage = std::make_unique<platform::NativeStage>(loop, kStageWidth, kStageHeight, 0x000000, contexts);
    stage->setHasMouseCursor(false);
    return stage;
}

void ClientApp::start(std::function<void(int)> onQuit)
{
    m_onQuit = std::move(onQuit);
    m_lastFrameAt = m_loop.now();
    if (!m_stage) {
        std::string kind;
        m_stage = openStage(m_loop, m_options, &kind);
        m_showsFrames = kind == "window";
    }
    if (auto* window = dynamic_cast<platform::SdlStage*>(m_stage.get()))
        window->onExit.connect([this] { quit(0); });
    m_sceneGraph = std::make_unique<scene::SceneGraph>(
        scene::RootClass{"DemoRoot", [] { return std::make_shared<DemoRoot>(); }}, m_stage.get());
    m_rootCreated = m_sceneGraph->subscribe(scene::Event::ROOT_CREATED, [this] {
        if (auto* root = dynamic_cast<DemoRoot*>(m_sceneGraph->root()))
            root->start(*m_sceneGraph->juggler());
    });
    m_sceneGraph->start();
    const double fps = m_options.fixedFps ? static_cast<double>(*m_options.fixedFps) : kDefaultFps;
    base::Debugger::log("client: started in " + std::to_string(m_loop.now()) + " ms");
    if (m_options.frames && *m_options.frames == 0) {
        m_loop.post([this] { quit(writeScreenshot() ? 0 : 1); });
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
    m_stage->pumpEvents();
    if (m_quitting)
        return;
    if (m_options.fixedFps) {
        m_sceneGraph->advanceTime(m_lastFrameTime);
        m_sceneGraph->render();
    } else {
        m_stage->enterFrame();
    }
    if (m_showsFrames && m_sceneGraph->contextValid())
        m_stage->showFrame(m_sceneGraph->context()->readBackBuffer());
    if (m_options.frames && m_frames >= *m_options.frames)
        quit(writeScreenshot() ? 0 : 1);
}

bool ClientApp::writeScreenshot()
{
    if (m_options.screenshot.empty())
        return true;
    if (!m_sceneGraph || !m_sceneGraph->contextValid()) {
        platform::logError("client: no screenshot: there is no GPU context");
        return false;
    }
    platform::PixelBuffer frame = m_sceneGraph->context()->readBackBuffer();
    m_stage->compositeOverlays(frame);
    std::string error;
    if (!platform::writePng(m_options.screenshot, frame, &error)) {
        platform::logError("client: no screenshot: " + error);
        return false;
    }
    return true;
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
