#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "shell/services/IPlatformAdapter.h"
#include "shell/services/PlatformAdapterEvents.h"

namespace kv::shell {

// The front end of the store SDK's adapter: login and logout, the user centre, payment and the keyed platform
// functions. Without an adapter every operation does nothing, so the same game code runs in builds without a
// store SDK. The SDK's login result becomes the game login: its session id is the game connection's user.
class PlatformManager {
public:
    // What the manager needs of the layers above it, installed at start-up; any may be empty (skipped).
    struct Hooks {
        // Opens the game connection (GameContext.gameClient.connect) with the user and the password digest.
        std::function<void(const std::string& user, const std::string& passMD5)> connectGame;
        // Closes the reconnect window ("reConnectUI").
        std::function<void()> closeReconnectUI;
        // True when the player is in the world (LocalPlayerManager.localPlayerInfo is set).
        std::function<bool()> isInWorld;
        // The login scene's setpopUpBGEvent, when a login scene exists.
        std::function<void()> loginScenePopUpBG;
        // MainUIManager.exitToLoginScene.
        std::function<void()> exitToLoginScene;
    };

    // The hooks and the adapter belong to the run and are cleared at its end.
    static void setHooks(Hooks hooks);

    static void setPlatformAdapter(std::shared_ptr<IPlatformAdapter> p);
    static const std::shared_ptr<IPlatformAdapter>& platformAdapter() { return s_platformAdapter; }
    static bool isPlatform() { return s_platformAdapter != nullptr; }

    // The SDK's session id: unset (empty, not known) at start, "" after returning to the login scene.
    static const std::string& loginSid() { return s_loginSid; }
    static void setLoginSid(std::string sid) { s_loginSid = std::move(sid); }
    static bool isWaitLogin() { return s_isWaitLogin; }

    static void initPlatform();
    static void loginGame(const std::string& lastLoginSid = {});
    static void pay(double price, double money, const std::string& gameServer, const std::string& developerTradeId,
                    const std::string& roleId, const std::string& pid, const std::string& billTitle);
    static void exitPlatform();
    static void showCenterView();
    // Sends the role record (a base::Value object, members in the order below) with "sendUserToPlat".
    static void setExtRoleData(const std::string& _id, const std::string& roleId, const std::string& roleName,
                               std::int32_t roleLevel, const std::string& zoneId, const std::string& zoneName,
                               std::int32_t balance, std::int32_t vip, const std::string& partyName);
    static void doPlatformFunc(const std::string& key, std::any data = {});

    // Back to the start of a run (tests): drops the adapter's listeners, the adapter and the hooks.
    static void clearAll();

private:
    static void onPlatformLogin(LoginComplateEvent& e);
    static void onPlatformLoginCancel();
    static void onPlatformLogout();
    static void onPaySuccess();
    // A replaced adapter keeps no listener of the manager.
    static void removeListeners();

    static inline std::shared_ptr<IPlatformAdapter> s_platformAdapter;
    static inline std::string s_loginSid;
    static inline bool s_isWaitLogin = false;
    static inline Hooks s_hooks;
    static inline scene::ListenerKey s_loginKey;
    static inline scene::ListenerKey s_cancelKey;
    static inline scene::ListenerKey s_logoutKey;
};

} // namespace kv::shell
