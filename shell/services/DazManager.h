#pragma once

#include <cstdint>

#include "platform/stage/NativeInput.h"
#include "shell/services/AppLifecycle.h"

namespace kv::shell {

// The class-wide front end of the application's lifecycle: each call forwards to the run's AppLifecycle and
// holds nothing of its own. Between runs nothing happens and the application is not suspended.
class DazManager {
public:
    static constexpr std::uint32_t BACK_KEY = AppLifecycle::BACK_KEY;
    static constexpr std::uint32_t GM_KEY = 80; // 'P'
    using Connection = LifecycleEnvironment::Connection;

    DazManager() = delete;

    static AppLifecycle* lifecycle() { return AppLifecycle::current(); }

    static void onDazActivate()
    {
        if (AppLifecycle* l = lifecycle())
            l->onDazActivate();
    }
    static void onDazSuspend()
    {
        if (AppLifecycle* l = lifecycle())
            l->onDazSuspend();
    }
    static bool isSuspend() { return lifecycle() && lifecycle()->isSuspend(); }
    static void onKeyDown(platform::NativeKey& e)
    {
        if (AppLifecycle* l = lifecycle())
            l->onKeyDown(e);
    }
    static void showConfirmExitGame()
    {
        if (AppLifecycle* l = lifecycle())
            l->showConfirmExitGame();
    }
    static void doExitGame()
    {
        if (AppLifecycle* l = lifecycle())
            l->doExitGame();
    }
    static void copyResToStorageDirectory(const std::string& resURL)
    {
        if (AppLifecycle* l = lifecycle())
            l->copyResToStorageDirectory(resURL);
    }
    static void applyUserVolumes()
    {
        if (AppLifecycle* l = lifecycle())
            l->applyUserVolumes();
    }
    static void initDaz() { }

    // The key that opens the GM console: 'P' released, without a store adapter, and only in debug builds.
    static bool isGmConsoleKey(const platform::NativeKey& e);
};

} // namespace kv::shell
