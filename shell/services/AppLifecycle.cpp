/*
 * Reacts to the application's signals and the stage's key presses once attach has connected them,
 * and acts on the client through the environment interface. Going to the background mutes the
 * sound and shows the restore overlay; coming back restores the volumes and may start a reconnect.
 * Leaving the game runs from the back key through a confirmation, the platform's or the client's
 * own, to doExitGame. Calls that can arrive late look up the live instance instead of keeping a
 * pointer to this one.
 */
#include "shell/services/AppLifecycle.h"

#include "base/Debugger.h"
#include "shell/services/PlatformManager.h"

namespace kv::shell {

namespace {

// The calls that may come after the run that asked for them: they reach whichever run lives then.
void confirmExitInLiveRun()
{
    if (AppLifecycle* lifecycle = AppLifecycle::current())
        lifecycle->showConfirmExitGame();
}

void exitLiveRun()
{
    if (AppLifecycle* lifecycle = AppLifecycle::current())
        lifecycle->doExitGame();
}

} // namespace

AppLifecycle::AppLifecycle(LifecycleEnvironment& environment, IUserConfig* userConfig, const platform::Files* files)
    : m_environment(environment)
    , m_userConfig(userConfig)
    , m_files(files)
{
    if (PlatformService* platform = PlatformService::current())
        platform->setLifecycle(this);
}

AppLifecycle::~AppLifecycle()
{
    // The connected handlers capture this, so they must be gone before the object is.
    detach();
    PlatformService* platform = PlatformService::current();
    if (platform && platform->lifecycle() == this)
        platform->setLifecycle(nullptr);
}

void AppLifecycle::attach(platform::NativeApplication& app, platform::NativeStage& stage)
{
    // Dropping earlier connections first keeps a second attach from leaving handlers whose ids
    // would be overwritten below.
    detach();
    m_app = &app;
    m_stage = &stage;
    m_activateConnection = app.onActivate.connect([this] { onDazActivate(); });
    // Deactivate and suspend share one handler, which can therefore run twice before the next
    // activate; it sets the same volumes and flag again.
    m_deactivateConnection = app.onDeactivate.connect([this] { onDazSuspend(); });
    m_suspendConnection = app.onSuspend.connect([this] { onDazSuspend(); });
    m_keyConnection = stage.onKey.connect([this](platform::NativeKey& key) {
        if (key.down)
            onKeyDown(key);
    });
}

void AppLifecycle::detach()
{
    if (m_app) {
        m_app->onActivate.disconnect(m_activateConnection);
        m_app->onDeactivate.disconnect(m_deactivateConnection);
        m_app->onSuspend.disconnect(m_suspendConnection);
    }
    if (m_stage)
        m_stage->onKey.disconnect(m_keyConnection);
    // Clearing both pointers makes a repeated detach, such as the destructor's after an explicit
    // one, do nothing.
    m_app = nullptr;
    m_stage = nullptr;
}

void AppLifecycle::onDazSuspend()
{
    m_environment.showRestoreLoadingUI();
    m_environment.setVolumes(0, 0);
    m_isSuspend = true;
}

void AppLifecycle::applyUserVolumes()
{
    const base::JsonValue* cfg = m_userConfig ? m_userConfig->userConfig() : nullptr;
    double music = 0;
    double effect = 0;
    // The switch silences when it is true: with isVoiceOpen set both volumes stay 0, and with no
    // record at all they become 0.5 and 0.7.
    if (!base::JSONUtil::getBoolean(cfg, {"isVoiceOpen"}, false)) {
        music = base::JSONUtil::getNumber(cfg, {"sst", "smv"}, 0.5);
        effect = base::JSONUtil::getNumber(cfg, {"sst", "ssv"}, 0.7);
    }
    m_environment.setVolumes(music, effect);
}

void AppLifecycle::onDazActivate()
{
    m_isSuspend = false;
    applyUserVolumes();
    // Volumes are already back by now, in the world or not; only the reconnect needs a player in
    // the world and a connection that is fully down.
    if (!m_environment.isInWorld())
        return;
    if (m_environment.gameConnection() != LifecycleEnvironment::Connection::Disconnected)
        return;
    m_environment.beginTryConnect();
}

void AppLifecycle::onKeyDown(platform::NativeKey& e)
{
    const bool back = e.keyCode == BACK_KEY;
    if (!back && e.keyCode != platform::KeyCode::ESCAPE)
        return;
    // Back (or Escape on a desktop) leaves the topmost pop-up first; only with none open does back ask to leave
    // the game. The guide's mask keeps its pop-ups, as it keeps the way out.
    if (!m_environment.isGuideMask() && m_environment.closeTopPopup()) {
        e.defaultPrevented = true;
        return;
    }
    // Escape with no pop-up closed ends here with its default action left alone; only back goes on
    // to the exit.
    if (!back)
        return;
    e.defaultPrevented = true;
    if (PlatformManager::isPlatform()) {
        // The SDK calls these back after this run may have ended: they reach whichever run lives then.
        PlatformManager::doPlatformFunc("setExitCallBackFunc", PlatformFunc(&confirmExitInLiveRun));
        // Both callbacks are registered before exitPlatform, so they are in place when the
        // platform's exit begins.
        PlatformManager::doPlatformFunc("setDoExitCallBackFunc", PlatformFunc(&exitLiveRun));
        PlatformManager::exitPlatform();
    } else {
        showConfirmExitGame();
    }
}

void AppLifecycle::showConfirmExitGame()
{
    if (m_environment.isGuideMask())
        return;
    const std::string text = m_environment.getString("Common", "confirmExitGame");
    // The callback captures nothing, so an answer given after this object is gone touches no dead
    // pointer.
    m_environment.showConfirmMessage(text, "Exit", [](bool confirm) {
        // The box may outlive the run that opened it.
        if (confirm)
            exitLiveRun();
    });
}

void AppLifecycle::doExitGame()
{
    // The platform is released and left before the application ends, while its calls can still be
    // made.
    PlatformManager::doPlatformFunc("release");
    PlatformManager::exitPlatform();
    m_environment.exitApplication(0);
}

void AppLifecycle::copyResToStorageDirectory(const std::string& resURL)
{
    // One leading slash is removed to make the path relative to the folder roots: "/a/b.png"
    // becomes "a/b.png", and an empty text stays empty.
    const std::string path = !resURL.empty() && resURL.front() == '/' ? resURL.substr(1) : resURL;
    // The shell's copy function takes precedence; the folders are used only when none was set.
    if (m_copyFile) {
        m_copyFile(path, path);
        return;
    }
    if (!m_files)
        return;
    try {
        const auto bytes = m_files->appDir().read(path);
        // A resource that could not be read yields no bytes and is skipped silently, while a
        // FileError is logged and goes no further.
        if (bytes)
            m_files->storage().write(path, *bytes);
    } catch (const platform::FileError& error) {
        base::Debugger::log(std::string("DazManager: resource not copied: ") + error.what());
    }
}

} // namespace kv::shell
