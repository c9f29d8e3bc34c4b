#include "shell/services/DazManager.h"

#include "base/Debugger.h"
#include "base/RunScope.h"
#include "shell/services/PlatformManager.h"

namespace kv::shell {

void DazManager::setHooks(Hooks hooks)
{
    s_hooks = std::move(hooks);
    base::RunScope::atEnd("DazManager", &DazManager::clearAll);
}

void DazManager::setUserConfig(IUserConfig* config)
{
    s_userConfig = config;
    base::RunScope::atEnd("DazManager", &DazManager::clearAll);
}

void DazManager::setFiles(const platform::Files* files)
{
    s_files = files;
    base::RunScope::atEnd("DazManager", &DazManager::clearAll);
}

void DazManager::attach(platform::NativeApplication& app, platform::NativeStage& stage)
{
    base::RunScope::atEnd("DazManager", &DazManager::clearAll);
    detach();
    s_app = &app;
    s_stage = &stage;
    s_activateConnection = app.onActivate.connect([] { onDazActivate(); });
    s_deactivateConnection = app.onDeactivate.connect([] { onDazSuspend(); });
    s_suspendConnection = app.onSuspend.connect([] { onDazSuspend(); });
    s_keyConnection = stage.onKey.connect([](platform::NativeKey& key) {
        if (key.down)
            onKeyDown(key);
    });
}

void DazManager::detach()
{
    if (s_app) {
        s_app->onActivate.disconnect(s_activateConnection);
        s_app->onDeactivate.disconnect(s_deactivateConnection);
        s_app->onSuspend.disconnect(s_suspendConnection);
    }
    if (s_stage)
        s_stage->onKey.disconnect(s_keyConnection);
    s_app = nullptr;
    s_stage = nullptr;
}

void DazManager::onDazSuspend()
{
    if (s_hooks.showRestoreLoadingUI)
        s_hooks.showRestoreLoadingUI();
    if (s_hooks.setEffectVolume)
        s_hooks.setEffectVolume(0);
    if (s_hooks.setMusicVolume)
        s_hooks.setMusicVolume(0);
    if (s_hooks.updateMusicVolume)
        s_hooks.updateMusicVolume();
    s_isSuspend = true;
}

void DazManager::applyUserVolumes()
{
    const base::JsonValue* cfg = s_userConfig ? s_userConfig->userConfig() : nullptr;
    double music = 0;
    double effect = 0;
    if (!base::JSONUtil::getBoolean(cfg, {"isVoiceOpen"}, false)) {
        music = base::JSONUtil::getNumber(cfg, {"sst", "smv"}, 0.5);
        effect = base::JSONUtil::getNumber(cfg, {"sst", "ssv"}, 0.7);
    }
    if (s_hooks.setMusicVolume)
        s_hooks.setMusicVolume(music);
    if (s_hooks.setEffectVolume)
        s_hooks.setEffectVolume(effect);
    if (s_hooks.updateMusicVolume)
        s_hooks.updateMusicVolume();
}

void DazManager::onDazActivate()
{
    s_isSuspend = false;
    applyUserVolumes();
    if (!(s_hooks.isInWorld && s_hooks.isInWorld()))
        return;
    Connection state = Connection::None;
    if (s_hooks.gameConnection)
        state = s_hooks.gameConnection();
    if (state != Connection::Disconnected)
        return;
    if (s_hooks.beginTryConnect)
        s_hooks.beginTryConnect();
}

void DazManager::onKeyDown(platform::NativeKey& e)
{
    if (e.keyCode != BACK_KEY)
        return;
    e.defaultPrevented = true;
    if (PlatformManager::isPlatform()) {
        PlatformManager::doPlatformFunc("setExitCallBackFunc", PlatformFunc(&DazManager::showConfirmExitGame));
        PlatformManager::doPlatformFunc("setDoExitCallBackFunc", PlatformFunc(&DazManager::doExitGame));
        PlatformManager::exitPlatform();
    } else {
        showConfirmExitGame();
    }
}

void DazManager::showConfirmExitGame()
{
    if (s_hooks.isGuideMask && s_hooks.isGuideMask())
        return;
    if (!s_hooks.showConfirmMessage)
        return;
    const std::string text = s_hooks.getString ? s_hooks.getString("Common", "confirmExitGame") : std::string();
    s_hooks.showConfirmMessage(text, "Exit", [](bool confirm) { confirmExitGame(confirm); });
}

void DazManager::confirmExitGame(bool confirm)
{
    if (confirm)
        doExitGame();
}

void DazManager::doExitGame()
{
    PlatformManager::doPlatformFunc("release");
    PlatformManager::exitPlatform();
    if (s_hooks.exitApplication)
        s_hooks.exitApplication(0);
    else
        base::Debugger::log("DazManager: no way to end the application");
}

void DazManager::copyResToStorageDirectory(const std::string& resURL)
{
    const std::string path = !resURL.empty() && resURL.front() == '/' ? resURL.substr(1) : resURL;
    if (copyFileFunction) {
        copyFileFunction(path, path);
        return;
    }
    if (!s_files)
        return;
    try {
        const auto bytes = s_files->appDir().read(path);
        if (bytes)
            s_files->storage().write(path, *bytes);
    } catch (const platform::FileError& error) {
        base::Debugger::log(std::string("DazManager: resource not copied: ") + error.what());
    }
}

bool DazManager::isGmConsoleKey(const platform::NativeKey& e)
{
#ifdef NDEBUG
    (void)e;
    return false;
#else
    return !e.down && e.keyCode == GM_KEY && !PlatformManager::isPlatform();
#endif
}

void DazManager::clearAll()
{
    detach();
    s_isSuspend = false;
    s_hooks = {};
    s_userConfig = nullptr;
    s_files = nullptr;
    dazLoadFunction = nullptr;
    dazSaveFunction = nullptr;
    isFileExistsFun = nullptr;
    copyFileFunction = nullptr;
}

} // namespace kv::shell
