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

namespace kv::shell {

// The application's lifecycle on the device: silence and the restore overlay in the background, volumes and a
// dropped game connection back on return, the back key's exit confirmation (through the store SDK when there
// is one), the end of the application, and copying a packaged resource into storage.
class DazManager {
public:
    static constexpr std::uint32_t BACK_KEY = 16777238;
    static constexpr std::uint32_t GM_KEY = 80; // 'P'

    enum class Connection { None, Connected, Disconnected };

    // What the lifecycle needs of the layers above it, installed at start-up; any may be empty (skipped).
    struct Hooks {
        std::function<void()> showRestoreLoadingUI;
        std::function<void(double)> setEffectVolume;
        std::function<void(double)> setMusicVolume;
        std::function<void()> updateMusicVolume;
        // True when the player is in the world.
        std::function<bool()> isInWorld;
        // The game connection's state (the game context's client); empty: no connection yet.
        std::function<Connection()> gameConnection;
        // Starts the game client's reconnection cycle.
        std::function<void()> beginTryConnect;
        // NoviceGuideManager.isGuideMask.
        std::function<bool()> isGuideMask;
        // MessageManager.showConfirmMessage(text, title, callback(confirm)), modal, isChange false.
        std::function<void(const std::string& text, const std::string& title, std::function<void(bool)> callback)>
            showConfirmMessage;
        // A language-pack text by section and key.
        std::function<std::string(const std::string& section, const std::string& key)> getString;
        // Ends the application with the exit code.
        std::function<void(int)> exitApplication;
    };

    // The shell's local file functions (set once at hand-over).
    static inline std::function<std::optional<std::vector<std::uint8_t>>(const std::string&)> dazLoadFunction;
    static inline std::function<void(const std::vector<std::uint8_t>&, const std::string&)> dazSaveFunction;
    static inline std::function<bool(const std::string&)> isFileExistsFun;
    static inline std::function<void(const std::string&, const std::string&)> copyFileFunction;

    // What these set belongs to the run and is cleared at its end.
    static void setHooks(Hooks hooks);
    static void setUserConfig(IUserConfig* config);
    // The application and storage directories for copyResToStorageDirectory (not owned).
    static void setFiles(const platform::Files* files);

    // Routes the application's activate, deactivate and suspend and the stage's key presses here until detach
    // (or clearAll); both must live until then.
    static void attach(platform::NativeApplication& app, platform::NativeStage& stage);
    static void detach();

    static void onDazActivate();
    static void onDazSuspend();
    static bool isSuspend() { return s_isSuspend; }
    static void onKeyDown(platform::NativeKey& e);
    static void showConfirmExitGame();
    static void doExitGame();
    static void copyResToStorageDirectory(const std::string& resURL);
    static void initDaz() { }

    // The music and effect volumes from the user record: 0 and 0 with the voice switch on, else "sst"."smv"
    // (0.5) and "sst"."ssv" (0.7).
    static void applyUserVolumes();
    // The key that opens the GM console: 'P' released, without a store adapter, and only in debug builds.
    static bool isGmConsoleKey(const platform::NativeKey& e);

    // Back to the start of a run (tests).
    static void clearAll();

private:
    static void confirmExitGame(bool confirm);

    static inline bool s_isSuspend = false;
    static inline Hooks s_hooks;
    static inline IUserConfig* s_userConfig = nullptr;
    static inline const platform::Files* s_files = nullptr;
    static inline platform::NativeApplication* s_app = nullptr;
    static inline platform::NativeStage* s_stage = nullptr;
    // One id per signal: ids are counted per signal, so the same number can name another signal's handler.
    static inline platform::Signal<>::Id s_activateConnection = 0;
    static inline platform::Signal<>::Id s_deactivateConnection = 0;
    static inline platform::Signal<>::Id s_suspendConnection = 0;
    static inline platform::Signal<platform::NativeKey&>::Id s_keyConnection = 0;
};

} // namespace kv::shell
