#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/FileRoot.h"
#include "platform/stage/NativeApplication.h"
#include "platform/stage/NativeInput.h"
#include "platform/stage/NativeStage.h"
#include "shell/services/IUserConfig.h"
#include "shell/services/LifecycleEnvironment.h"
#include "shell/services/PlatformService.h"

namespace kv::shell {

// The run's lifecycle on the device: silence and the restore overlay in the background, volumes and a dropped
// game connection back on return, the back key's exit confirmation (through the store SDK when there is one),
// the end of the application, and copying a packaged resource into storage. The run makes one with what it
// needs of the rest of the client and drops it at its end; while it lives it fills the lifecycle slot of the
// run's PlatformService, which DazManager's class-wide calls reach through current(). Made while no
// PlatformService is current, it is reached by nobody.
class AppLifecycle {
public:
    static constexpr std::uint32_t BACK_KEY = 16777238;

    // The user record and the folders may be null (volumes then follow the defaults; nothing is copied).
    // Neither is owned; both outlive this.
    explicit AppLifecycle(LifecycleEnvironment& environment, IUserConfig* userConfig = nullptr,
                          const platform::Files* files = nullptr);
    ~AppLifecycle();
    AppLifecycle(const AppLifecycle&) = delete;
    AppLifecycle& operator=(const AppLifecycle&) = delete;

    // The instance of the running run, null between runs.
    static AppLifecycle* current()
    {
        PlatformService* platform = PlatformService::current();
        return platform ? platform->lifecycle() : nullptr;
    }

    void setUserConfig(IUserConfig* config) { m_userConfig = config; }
    void setFiles(const platform::Files* files) { m_files = files; }
    // The shell's local file functions, handed over with the main module.
    void setCopyFileFunction(std::function<void(const std::string&, const std::string&)> copy)
    {
        m_copyFile = std::move(copy);
    }

    // Routes the application's activate, deactivate and suspend and the stage's key presses here until detach
    // (or the end of this); both must live until then.
    void attach(platform::NativeApplication& app, platform::NativeStage& stage);
    void detach();

    void onDazActivate();
    void onDazSuspend();
    bool isSuspend() const { return m_isSuspend; }
    void onKeyDown(platform::NativeKey& e);
    void showConfirmExitGame();
    void doExitGame();
    void copyResToStorageDirectory(const std::string& resURL);
    // The music and effect volumes from the user record: 0 and 0 with the voice switch on, else "sst"."smv"
    // (0.5) and "sst"."ssv" (0.7).
    void applyUserVolumes();

private:
    LifecycleEnvironment& m_environment;
    IUserConfig* m_userConfig;
    const platform::Files* m_files;
    std::function<void(const std::string&, const std::string&)> m_copyFile;
    bool m_isSuspend = false;
    platform::NativeApplication* m_app = nullptr;
    platform::NativeStage* m_stage = nullptr;
    // One id per signal: ids are counted per signal, so the same number can name another signal's handler.
    platform::Signal<>::Id m_activateConnection = 0;
    platform::Signal<>::Id m_deactivateConnection = 0;
    platform::Signal<>::Id m_suspendConnection = 0;
    platform::Signal<platform::NativeKey&>::Id m_keyConnection = 0;
};

} // namespace kv::shell
