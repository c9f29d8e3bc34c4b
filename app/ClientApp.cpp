#include "app/ClientApp.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include "app/AnswerWaitIndicator.h"
#include "app/CommonUiSetup.h"
#include "app/ConfigDispatch.h"
#include "app/DemoRoot.h"
#include "app/FeatureList.h"
#include "app/GameConnectionHost.h"
#include "app/GameLoginScreens.h"
#include "app/GameSession.h"
#include "app/KvGameSwc.h"
#include "app/PlayerScript.h"
#include "app/VipSetup.h"
#include "app/WindowSetup.h"
#include "base/Debugger.h"
#include "base/RunScope.h"
#include "base/Settings.h"
#include "base/res/ResourceLoaderContext.h"
#include "base/res/ResourceManager.h"
#include "battle/screens/BattleSkillScreens.h"
#include "engine/basic/DebugViewer.h"
#include "engine/basic/KvEng.h"
#include "engine/basic/KvRootScene.h"
#include "engine/basic/SceneStageScaleMode.h"
#include "engine/core/KvModelConfig.h"
#include "engine/effect/KvEffect.h"
#include "engine/effect/KvEffectManager.h"
#include "engine/effect/particleEffect/KvEmitterParticleSystem.h"
#include "engine/effect/particleEffect/KvParticleEffect.h"
#include "engine/map/KvSkillServices.h"
#include "engine/skill/SkillConfig.h"
#include "engine/sound/GameSoundManager.h"
#include "engine/texture/KvTextureManager.h"
#include "game/GameContext.h"
#include "game/GameUserConfig.h"
#include "game/createrole/CreateRoleUI.h"
#include "game/hero/MercenaryManager.h"
#include "game/item/GameItemManager.h"
#include "game/login/LoginScene.h"
#include "game/login/ReConnectUI.h"
#include "game/player/NumberSetting.h"
#include "hud/guide/NoviceGuideManager.h"
#include "net/DigestSettings.h"
#include "net/GameClient.h"
#include "net/NetReconnect.h"
#include "net/messages/login/login.h"
#include "platform/Log.h"
#include "platform/audio/RecordingAudio.h"
#include "platform/audio/SdlMixerAudio.h"
#include "platform/gpu/GlesContext.h"
#include "platform/gpu/PngWriter.h"
#include "platform/http/HttpClient.h"
#include "platform/sdk/AnalyticsFileSink.h"
#include "platform/stage/SdlStage.h"
#include "scene/core/SceneGraph.h"
#include "scene/core/UnchangedFrameSkipper.h"
#include "scene/display/Sprite.h"
#include "shell/PhoneShellStore.h"
#include "shell/services/AnalyticsCollecter.h"
#include "shell/services/DataCollecterManager.h"
#include "shell/services/DazManager.h"
#include "ui/KvUIManager.h"
#include "ui/box/MessageManager.h"
#include "ui/restore/RestoreLoadingFUI.h"
#include "ui/restore/RestoreOverlay.h"
#include "ui/text/DiversityManager.h"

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

namespace {

// The process's CPU so far (every thread, the ended ones too), read to the microsecond: scripts/bench-startup
// compares it with the same clock read by a minimal program.
std::string startCpuNote()
{
    timespec cpu{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    const long long micros = static_cast<long long>(cpu.tv_sec) * 1000000 + cpu.tv_nsec / 1000;
    return " (process CPU " + std::to_string(micros) + " us)";
}

// An idle screen costs the software renderer nothing: frames that draw what is shown already are left out. A
// stage that shows no frames (headless) shows the native layer only in screenshots.
scene::SceneSettings sceneSettings(bool showsFrames)
{
    return {.skipUnchangedFrames = true, .nativeLayerOnlyInReadBacks = !showsFrames};
}

void clearEffectTables()
{
    engine::KvSkillServices::clearAll();
    engine::SkillConfig::clearAll();
    engine::KvEffectManager::clearAll();
    engine::KvEffect::clearAll();
    engine::KvParticleEffect::clearAll();
    engine::KvEmitterParticleSystem::clearAll();
    engine::KvModelConfig::clearAll();
}

// The effect and skill tables reach their registries when the configuration pass dispatches them; the maps and
// creatures build effects and skill timelines through the services handed to the run's engine here.
void registerEffectTables(ConfigDispatch& dispatch)
{
    dispatch.registerTable("config/effectConfig.inf", [](const rapidjson::Value* value) {
        if (value)
            engine::KvEffectManager::init(*value);
    });
    dispatch.registerTable("config/particleEffectConfig.inf", [](const rapidjson::Value* value) {
        if (value)
            engine::KvEffectManager::initParticle(*value);
    });
    dispatch.registerTable("config/skillConfig.inf", [](const rapidjson::Value* value) {
        if (value)
            engine::SkillConfig::init(*value);
    });
    // The roles' bodies: battles and hero screens build their models from this table.
    dispatch.registerTable("config/modelConfig.inf", [](const rapidjson::Value* value) {
        if (value)
            engine::KvModelConfig::init(*value);
    });
    base::RunScope::atEnd("effect tables", &clearEffectTables);
    engine::KvEffectManager::installEffectFactory();
    engine::SkillConfig::installSkillServices();
    engine::KvEng::instance().setSkillScreens(std::make_unique<battle::BattleSkillScreens>());
}

// The start chain's volumes and login music, played by the engine's sound manager.
class EngineStartMusic : public IStartMusic {
public:
    void setVolumes(double music, double effect) override
    {
        engine::GameSoundManager::setMusicVolume(music);
        engine::GameSoundManager::setEffectVolume(effect);
        engine::GameSoundManager::updateMusicVolume();
    }
    void playMusic(std::string_view id, bool playRandom, bool singleLoop) override
    {
        engine::GameSoundManager::playMusic(id, playRandom, singleLoop);
    }
};

} // namespace

// What the lifecycle of the run reaches of the client: the sound, the restore overlay, the boxes, the game
// connection, the guide and the end of the application.
class ClientApp::ClientLifecycle : public shell::LifecycleEnvironment {
public:
    ClientLifecycle(ClientApp& app, platform::EventLoop& loop)
        : m_app(app)
        , m_loop(loop)
    {
    }
    void showRestoreLoadingUI() override { ui::RestoreLoadingFUI::showRestoreLoadingUI(); }
    void setVolumes(double music, double effect) override
    {
        engine::GameSoundManager::setMusicVolume(music);
        engine::GameSoundManager::setEffectVolume(effect);
        engine::GameSoundManager::updateMusicVolume();
    }
    bool isInWorld() override { return m_app.loginScreens() && m_app.loginScreens()->inWorld(); }
    Connection gameConnection() override
    {
        net::GameClient* client = game::GameContext::gameClient();
        if (!client)
            return Connection::None;
        return client->isConnected() ? Connection::Connected : Connection::Disconnected;
    }
    void beginTryConnect() override
    {
        if (net::GameClient* client = game::GameContext::gameClient())
            client->reconnection().beginTryConnect();
    }
    bool isGuideMask() override { return hud::NoviceGuideManager::isGuideMask(); }
    bool closeTopPopup() override { return ui::KvUIManager::closeTopPopup(); }
    void showConfirmMessage(const std::string& text, const std::string& title,
                            std::function<void(bool)> callback) override
    {
        ui::MessageManager::showConfirmMessage(
            text, title, [callback = std::move(callback)](ui::ConfirmBoxReturnInfo& info) { callback(info.confirm); },
            {}, true, false);
    }
    std::string getString(const std::string& section, const std::string& key) override
    {
        return ui::DiversityManager::getString(section, key);
    }
    void exitApplication(int code) override
    {
        ClientApp& app = m_app;
        std::weak_ptr<bool> alive = app.m_alive;
        m_loop.post([&app, alive, code] {
            if (!alive.expired())
                app.quit(code);
        });
    }

private:
    ClientApp& m_app;
    platform::EventLoop& m_loop;
};

ClientApp::ClientApp(platform::EventLoop& loop, ClientOptions options, std::unique_ptr<platform::NativeStage> stage)
    : m_loop(loop)
    , m_options(std::move(options))
    , m_session(std::make_unique<GameSession>())
    , m_application("LNX")
    , m_stage(std::move(stage))
    , m_dispatch(std::make_unique<ConfigDispatch>())
    , m_windowSetup(std::make_unique<WindowSetup>())
    , m_uiSetup(std::make_unique<CommonUiSetup>())
    , m_music(std::make_unique<EngineStartMusic>())
    , m_frameSignal(loop)
{
    // What an earlier user of the process left running ends now, not after this run's own services: ended
    // last, it would outlive the game connection and the engine its windows listen to.
    if (base::RunScope::size() > 0) {
        platform::logWarning("client: ending " + std::to_string(base::RunScope::size()) +
                             " services an earlier run left behind");
        base::RunScope::end();
    }
    // The ground the run stands on: everything the run starts later ends before it, while its GPU context is
    // still there.
    base::RunScope::atEnd("engine", [] {
        // Whether started or made by a lazy caller while the demo drew without it: an engine left here would be
        // the next run's.
        engine::KvEng::clearAll();
        base::ResourceManager::clearInstance();
        base::ResourceLoaderContext::setDefaultContext(nullptr);
    });
    // The run's instances end after every service started on them, before the engine they stand on.
    base::RunScope::atEnd("session", [this] { m_session.reset(); });
    m_dispatch->registerTable("config/musicConfig.inf",
                              [](const rapidjson::Value* value) { engine::GameSoundManager::initMusicConfig(value); });
    m_dispatch->registerTable("config/numberSetting.inf",
                              [](const rapidjson::Value* value) { game::NumberSetting::init(value); });
    registerEffectTables(*m_dispatch);
    m_dispatch->registerTable("config/mercenaryConfig.inf",
                              [](const rapidjson::Value* value) { game::MercenaryManager::initConfig(value); });
    for (const std::string_view table : game::GameItemManager::TABLES)
        m_dispatch->registerTable(table,
                                  [](const rapidjson::Value* value) { game::GameItemManager::addItemConfig(value); });
    m_uiSetup->install(*m_windowSetup);
    installWindowSetup();
}

void ClientApp::installWindowSetup()
{
    m_windowSetup->setStep("restoreOverlay", [this] {
        // Frames do not count while the application is suspended; the engine knows what is uploaded again.
        struct ClientRestore : ui::RestoreEnvironment {
            bool isSuspended() const override { return shell::DazManager::isSuspend(); }
            std::int32_t reuploadCount() const override { return engine::KvTextureManager::reuploadTextureCount(); }
        };
        m_windowSetup->startRestoreOverlay(std::make_unique<ClientRestore>(), &m_shellOverlay);
        base::RunScope::atEnd("RestoreLoadingFUI", [this] { m_windowSetup->endRestoreOverlay(); });
    });
    // The game connection shows the reconnect screen by this registered name.
    m_windowSetup->setStep("messageManager", [] {
        ui::MessageManager::init(ui::KvUIBase::create<game::ReConnectUI>());
        AnswerWaitIndicator::registerWindow();
    });
}

void ClientApp::attachLifecycle()
{
    m_files = std::make_shared<platform::Files>(m_appDir->root(), m_storage->root());
    // The application's events reach the lifecycle through the shell and the main module.
    m_session->startLifecycle(std::make_unique<ClientLifecycle>(*this, m_loop), m_userConfig.get(), m_files.get());
}

scene::SceneGraph* ClientApp::sceneGraph() const
{
    return m_engineStarted ? engine::KvEng::instance().sceneGraph() : m_sceneGraph.get();
}

ClientApp::LeftCheck::~LeftCheck()
{
    const std::vector<base::RunLayer> left = base::CurrentRun::left(before);
    if (!left.empty())
        platform::logWarning("client: the run ended with its current " + base::CurrentRun::names(left) + " still set");
}

ClientApp::~ClientApp()
{
    m_frameSignal.stop();
    // Each service registered its end when it started; the last started ends first. Ending one can start
    // another (a battle ended mid-fight gives the town its windows back): those end too, before the next run.
    for (int pass = 0; pass < kEndPasses && base::RunScope::size() > 0; ++pass)
        base::RunScope::end();
    if (base::RunScope::size() > 0)
        platform::logWarning("client: " + std::to_string(base::RunScope::size()) +
                             " services still started after the run ended");
    if (m_stage)
        m_stage->removeOverlay(&m_shellOverlay);
    // The root instance goes before the stage it listens to.
    m_sceneGraph.reset();
}

std::filesystem::path ClientApp::storageDirectory(const ClientOptions& options)
{
    if (!options.storageDir.empty())
        return options.storageDir;
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/')
        return std::filesystem::path(data) / "kv-client";
    if (const char* home = std::getenv("HOME"); home && *home == '/')
        return std::filesystem::path(home) / ".local" / "share" / "kv-client";
    return {};
}

platform::NativeSurface::ContextFactory ClientApp::glesContexts(std::int32_t width, std::int32_t height,
                                                                std::filesystem::path storageDir,
                                                                const platform::GlesContext::WindowTarget* window)
{
    std::optional<platform::GlesContext::WindowTarget> target;
    if (window)
        target = *window;
    return [width, height, storageDir, target](const std::string&, const std::string&) {
        platform::NativeSurface::Answer answer;
        std::string reason;
        std::unique_ptr<platform::GlesContext> context;
        if (target) {
            context = platform::GlesContext::createForWindow(*target, width, height, &reason);
            // Offscreen frames copied into the window still show the game.
            if (!context)
                platform::logWarning("client: no GPU context for the window (" + reason + "); drawing offscreen");
        }
        if (!context)
            context = platform::GlesContext::createHeadless(width, height, &reason);
        if (!context) {
            platform::logWarning("client: no GPU context: " + reason);
            answer.errorText = reason;
            return answer;
        }
        if (!storageDir.empty())
            context->setProgramCache(platform::ProgramBinaryCache(platform::FileRoot(storageDir, true)));
        answer.context = std::move(context);
        return answer;
    };
}

std::unique_ptr<platform::NativeStage> ClientApp::openStage(platform::EventLoop& loop, const ClientOptions& options,
                                                            std::string* kind)
{
    auto contexts = glesContexts(kStageWidth, kStageHeight, storageDirectory(options));
    if (!options.headless) {
        std::string reason;
        auto windowContexts = [&](const platform::GlesContext::WindowTarget* target) {
            if (!target)
                return contexts;
            platform::GlesContext::WindowTarget wanted = *target;
            wanted.vsync = options.vsync;
            wanted.keepLastFrame = !options.screenshot.empty();
            return glesContexts(kStageWidth, kStageHeight, storageDirectory(options), &wanted);
        };
        auto window =
            platform::SdlStage::create(loop, kStageWidth, kStageHeight, 0x000000, windowContexts, "client", &reason);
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
    if (!m_stage)
        m_stage = openStage(m_loop, m_options);
    m_showsFrames = m_stage->showsFrames();
    // Closing the window that shows a fatal error still ends a run that failed.
    m_stage->onResize.connect([this] {
        m_fatalErrorShown = false;
        fitViewPort();
    });
    m_stage->onExit.connect([this] { quit(sceneGraph() && !sceneGraph()->fatalError().empty() ? 1 : 0); });
    startShell();
    m_sceneGraph = std::make_unique<scene::SceneGraph>(
        scene::RootClass{"DemoRoot", [] { return std::make_shared<DemoRoot>(); }}, m_stage.get(), nullptr, "auto",
        base::Value("baselineConstrained"), sceneSettings(m_showsFrames));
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
    startPlayerScript();
    if (m_drivenFrames)
        return;
    if (m_options.fixedFps)
        scheduleNextFrame();
    else
        m_frameSignal.startRepeating(1000.0 / fps, [this] { onFrame(); });
}

void ClientApp::startPlayerScript()
{
    std::string password;
    // The password never travels on the command line, and there is no built-in one.
    if (!m_options.autoLoginUser.empty()) {
        const char* value = std::getenv("KV_AUTO_LOGIN_PASSWORD");
        if (value && *value)
            password = value;
        else
            platform::logError("client: --auto-login needs the password in KV_AUTO_LOGIN_PASSWORD; logging in by hand");
    }
    const std::string user = password.empty() ? std::string() : m_options.autoLoginUser;
    if (const auto state = stateNamed(m_options.until)) {
        m_script = PlayerScript::until(*state, user, password, m_options.screenshot);
        m_script->onDone = [this] { quit(0); };
        m_script->onFailure = [this](const std::string&) {
            writeScreenshot();
            quit(1);
        };
    } else if (!user.empty()) {
        platform::logInfo("client: logging in as " + user);
        m_script = PlayerScript::logIn(user, password);
        m_script->onDone = [user] { platform::logInfo("client: in the world as the account " + user); };
    }
    if (m_script && m_paceClock && m_options.fixedFps)
        m_script->setPace(m_paceClock, *m_options.fixedFps);
}

void ClientApp::frame()
{
    if (!m_quitting)
        onFrame();
}

bool ClientApp::networkIdle() const
{
    return (!m_http || m_http->runningCount() == 0) && (!m_mainHttp || m_mainHttp->runningCount() == 0) &&
           (!m_features || !m_features->find<VipSetup>() || m_features->find<VipSetup>()->networkIdle());
}

void ClientApp::fitViewPort()
{
    // The game keeps its stage size and is drawn scaled to fill the window; once the engine runs, it fits its own.
    if (m_sceneGraph && !m_engineStarted)
        m_sceneGraph->setViewPort(scene::Rectangle{0, 0, static_cast<double>(m_stage->stageWidth()),
                                                   static_cast<double>(m_stage->stageHeight())});
}

void ClientApp::scheduleNextFrame()
{
    // Posted, not looped: the loop's other work (network, timers) still runs between frames.
    std::weak_ptr<bool> alive = m_alive;
    m_loop.post([this, alive] {
        if (alive.expired() || m_quitting)
            return;
        onFrame();
        if (!m_quitting)
            scheduleNextFrame();
    });
}

void ClientApp::onFrame()
{
    const platform::TimeMs now = m_loop.now();
    // With a fixed rate every frame advances the same time, so two runs render the same frames.
    m_lastFrameTime =
        m_options.fixedFps ? 1.0 / *m_options.fixedFps : static_cast<double>(now - m_lastFrameAt) / 1000.0;
    m_lastFrameAt = now;
    ++m_frames;
    m_stage->pumpEvents();
    if (m_quitting)
        return;
    // The player's input of this frame goes in with the platform's own, before the scene advances.
    if (m_script) {
        auto script = m_script;
        script->advance(*this);
        if (m_quitting)
            return;
    }
    if (auto* window = dynamic_cast<platform::SdlStage*>(m_stage.get()); window && window->minimised())
        return;
    {
        net::GameClient* client = game::GameContext::gameClient();
        AnswerWaitIndicator::onFrame(client ? &client->netClient() : nullptr);
    }
    m_shellOverlay.advanceTime(m_lastFrameTime);
    if (m_options.fixedFps) {
        sceneGraph()->advanceTime(m_lastFrameTime);
        sceneGraph()->render();
    } else {
        m_stage->enterFrame();
    }
    if (!sceneGraph()->fatalError().empty()) {
        // Nothing more will be drawn: the message stays in the window until the user closes it; a headless
        // run has nobody to wait for.
        if (m_showsFrames) {
            // The picture does not change: drawn once, and again after the window changed size (the window
            // itself repaints it when uncovered).
            if (!m_fatalErrorShown)
                m_stage->showFrame(backgroundFrame());
            m_fatalErrorShown = true;
        } else {
            writeScreenshot();
            quit(1);
        }
        return;
    }
    // A window context has presented the frame itself; a frame left out as unchanged is on screen already.
    auto* gles = dynamic_cast<platform::GlesContext*>(sceneGraph()->deviceContext());
    const scene::UnchangedFrameSkipper* skipper = sceneGraph()->frameSkipper();
    if (m_showsFrames && sceneGraph()->contextValid() && !(gles && gles->presentsToWindow()) &&
        (!skipper || skipper->lastFrameDrawn()))
        m_stage->showFrame(sceneGraph()->context()->readBackBuffer());
    if (m_frames == 1)
        platform::logInfo("client: first frame drawn " + std::to_string(m_loop.now()) + " ms after the start" +
                          startCpuNote());
    if (!m_loginFrameLogged && (!skipper || skipper->lastFrameDrawn())) {
        const auto login = ui::KvUIManager::getRegedUIInstance(game::LoginScene::REG_UI_NAME);
        if (login && login->thisUiIsShow()) {
            m_loginFrameLogged = true;
            const std::string frames = skipper ? "; " + std::to_string(skipper->framesDrawn()) + " frames drawn, " +
                                                     std::to_string(skipper->framesSkipped()) + " left out"
                                               : std::string();
            platform::logInfo("client: the login scene's first frame drawn " + std::to_string(m_loop.now()) +
                              " ms after the start" + startCpuNote() + frames);
        }
    }
    if (m_options.frames && m_frames >= *m_options.frames) {
        if (!m_options.until.empty())
            platform::logError(
                "client: the " + m_options.until + " scene was not reached in " + std::to_string(*m_options.frames) +
                " frames" +
                (m_script && !m_script->current().empty() ? "; waiting for " + m_script->current() : std::string()));
        quit(writeScreenshot() && m_options.until.empty() ? 0 : 1);
    }
}

void ClientApp::startShell()
{
    m_stage->addOverlay(&m_shellOverlay);
    m_shellOverlay.setStageSize(m_stage->stageWidth(), m_stage->stageHeight());
    m_stage->onResize.connect([this] { m_shellOverlay.setStageSize(m_stage->stageWidth(), m_stage->stageHeight()); });
    m_stage->onTouch.connect([this](const platform::NativeTouch& touch) {
        if (touch.kind == platform::NativeTouch::Kind::MouseUp || touch.kind == platform::NativeTouch::Kind::TouchEnd)
            m_shellOverlay.click(touch.x, touch.y);
    });
    std::filesystem::path storage = storageDirectory(m_options);
    if (storage.empty()) {
        storage = std::filesystem::temp_directory_path() / "kv-client";
        platform::logWarning("client: no storage directory known; using " + storage.string());
    }
    std::error_code error;
    std::filesystem::create_directories(storage, error);
    m_appDir = std::make_unique<platform::FileRoot>(m_options.appDir, false);
    m_storage = std::make_unique<platform::FileRoot>(storage, true);
    m_http = std::make_unique<platform::HttpClient>(m_loop);
    shell::ShellServices services{m_loop, *m_appDir, *m_storage, *m_http, m_shellOverlay};
    services.application = &m_application;
    services.keys = &m_stage->onKey;
    services.exitApplication = [this] { m_loop.post([this] { quit(0); }); };
    services.setStageColor = [this](std::uint32_t rgb) { m_stage->setColor(rgb); };
    services.resourceUrl = m_options.resourceUrl;
    // What the game would send to the analytics service goes to a file in storage instead.
    m_analytics = std::make_unique<platform::AnalyticsFileSink>(*m_storage);
    m_shell = shell::PhoneShellStore::create(
        std::move(services), [this] { return makeMainModule(); }, nullptr,
        std::make_shared<shell::AnalyticsCollecter>(*m_analytics));
    m_shellOverlay.root().addChild(m_shell);
    base::RunScope::atEnd("shell", [this] {
        m_shellOverlay.root().removeChild(m_shell.get());
        m_shell.reset();
    });
}

std::shared_ptr<KvGameSwc> ClientApp::makeMainModule()
{
    m_mainHttp = std::make_shared<platform::HttpClient>(m_loop);
    KvGameServices services{m_loop, m_mainHttp};
    services.startEngine = [this](const std::string& host, const std::string& resUrl, std::int32_t osType,
                                  std::function<void()> started) {
        startEngine(host, resUrl, osType, std::move(started));
    };
    services.dispatch = m_dispatch.get();
    services.music = m_music.get();
    services.windowSetup = m_windowSetup.get();
    services.addDebugViewer = [this](std::int32_t frameRate, std::int32_t maxHeightTimeMS) {
        m_debugViewer = std::make_unique<engine::DebugViewer>(*m_stage, frameRate, maxHeightTimeMS);
        m_debugViewer->addToStage();
        base::RunScope::atEnd("debug viewer", [this] { m_debugViewer.reset(); });
    };
    m_connectionHost = std::make_unique<GameConnectionHost>();
    m_session->startGameContext(m_storage.get(), &m_loop, m_connectionHost->host());
    // Before the services started after it, which listen to its connection.
    base::RunScope::atEnd("game context", [this] { m_session->endGameContext(); });
    // What the one-time manager initialisation after the first accepted login starts, the features' after it.
    game::GameContext::addInitStep("MessageManager.initListener", [] {
        if (net::GameClient* client = game::GameContext::gameClient())
            ui::MessageManager::initListener(*client);
    });
    m_features = std::make_unique<FeatureList>(FeatureRun{m_loop, *m_dispatch, m_session->campaign(), m_session->bag(),
                                                          m_session->titles(), [this] { return m_mainModule.get(); },
                                                          m_session->social()});
    services.preload = loginRoadPreload();
    for (std::string& res : m_features->preload())
        services.preload.push_back(std::move(res));
    m_screens = makeLoginScreens();
    // The login screens and the game connection listen to each other; the screens end first, while the loop is
    // still here.
    base::RunScope::atEnd("login screens", [this] { m_screens.reset(); });
    m_connectionHost->onSessionRefused = [this] {
        if (m_screens)
            m_screens->exitToLoginScene();
    };
    services.screens = m_screens.get();
    services.userConfig = [] { return static_cast<const rapidjson::Value*>(&game::GameContext::userConfig()); };
    // The services read and write the same record (the first-run flag, the store's settings).
    m_userConfig = std::make_unique<game::GameUserConfig>();
    m_session->analytics().setUserConfig(m_userConfig.get());
    attachLifecycle();
    m_mainModule = std::make_shared<KvGameSwc>(std::move(services));
    base::RunScope::atEnd("main module", [this] { m_mainModule.reset(); });
    return m_mainModule;
}

std::vector<std::string> ClientApp::loginRoadPreload()
{
    std::vector<std::string> list = CommonUiSetup::preloadList();
    // The boxes and the login windows are built from layouts the moment they are set up or opened.
    for (const std::string& layout : ui::MessageManager::layoutResources())
        list.push_back(layout);
    for (const std::string& layout : game::LoginScene::layoutResources())
        list.push_back(layout);
    // The login road's own atlases: the windows cut their pictures from them the moment they are built.
    for (const std::string_view atlas : {game::LoginScene::UI_RES, game::CreateRoleUI::UI_RES}) {
        list.emplace_back(atlas);
        list.push_back(std::string(atlas) + ".xml");
    }
    return list;
}

std::unique_ptr<GameLoginScreens> ClientApp::makeLoginScreens()
{
    GameLoginScreens::Setup setup{m_loop, m_storage.get(), {}, {}, {}, {}, {}};
    setup.leaveWorld = [this] {
        if (m_features)
            m_features->leaveWorld();
    };
    setup.root = [this]() -> scene::DisplayObjectContainer* {
        return m_engineStarted ? engine::KvEng::instance().rootScene() : nullptr;
    };
    setup.nativeStage = [this] { return &m_shellOverlay.root(); };
    setup.serverList = [this]() -> const rapidjson::Value* {
        return m_mainModule && m_mainModule->serverList().IsArray() ? &m_mainModule->serverList() : nullptr;
    };
    setup.gameVer = [this] { return m_mainModule ? m_mainModule->gameVer() : std::string(); };
    return std::make_unique<GameLoginScreens>(std::move(setup));
}

void ClientApp::startEngine(const std::string& host, const std::string& resUrl, std::int32_t osType,
                            std::function<void()> started)
{
    // The demo scene stood in until now; the engine's scene graph takes the stage over.
    m_rootCreated = {};
    if (m_sceneGraph)
        m_sceneGraph->dispose();
    m_sceneGraph.reset();
    m_engineStarted = true;
    startAudio();
    engine::KvEng::instance().setSceneSettings(sceneSettings(m_showsFrames));
    engine::KvEng::instance().start(m_stage.get(), host, KvGameSwc::kDesignWidth, KvGameSwc::kDesignHeight,
                                    std::move(started), resUrl, engine::SceneStageScaleMode::FULL_UI_RATIO, osType);
}

void ClientApp::startAudio()
{
    std::shared_ptr<platform::AudioOutput> output;
    // What the run got decides, not what was asked: a run whose window could not open is headless too.
    if (m_showsFrames && !m_options.mute) {
        try {
            output = std::make_shared<platform::SdlMixerAudio>(m_loop, m_files,
                                                               std::make_shared<platform::HttpClient>(m_loop));
        } catch (const std::exception& error) {
            platform::logWarning(std::string("client: no sound: ") + error.what());
        }
    }
    // Silent runs still go through every sound the game asks for, and keep a record of them.
    if (!output)
        output = std::make_shared<platform::RecordingAudio>();
    m_session->sound().setAudioOutput(std::move(output));
}

platform::PixelBuffer ClientApp::backgroundFrame() const
{
    platform::PixelBuffer frame;
    frame.width = m_stage->stageWidth();
    frame.height = m_stage->stageHeight();
    const std::uint32_t rgb = m_stage->color();
    const std::uint8_t pixel[4] = {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                                   static_cast<std::uint8_t>(rgb), 0xFF};
    frame.rgba.resize(static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height) * 4);
    for (std::size_t i = 0; i < frame.rgba.size(); i += 4)
        std::copy(pixel, pixel + 4, frame.rgba.begin() + static_cast<std::ptrdiff_t>(i));
    return frame;
}

bool ClientApp::writeScreenshot()
{
    if (m_options.screenshot.empty())
        return true;
    return saveScreenshot(m_options.screenshot);
}

bool ClientApp::saveScreenshot(const std::string& file)
{
    // Without a GPU context the picture is the native layer alone (the fatal error, say) on the stage
    // colour; it is still written, and the run still counts as failed.
    scene::SceneGraph* graph = sceneGraph();
    const bool hasContext = graph && graph->contextValid();
    if (!hasContext)
        platform::logError("client: there is no GPU context; the screenshot shows the native layer only");
    platform::PixelBuffer frame = hasContext ? graph->context()->readBackBuffer() : backgroundFrame();
    m_stage->compositeOverlays(frame);
    std::string error;
    if (!platform::writePng(file, frame, &error)) {
        platform::logError("client: no screenshot: " + error);
        return false;
    }
    return hasContext;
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
