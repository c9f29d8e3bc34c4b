#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <rapidjson/document.h>

#include "app/StartHooks.h"
#include "game/CreateRoleFlow.h"
#include "game/CredentialStore.h"
#include "game/LoginFlow.h"
#include "net/CommandSubscription.h"
#include "net/NetCommand.h"
#include "platform/EventLoop.h"
#include "scene_events/EventDispatcher.h"

namespace kv::platform {
class EventLoop;
class FileRoot;
class NativeSprite;
} // namespace kv::platform

namespace kv::scene {
class DisplayObjectContainer;
class TextField;
} // namespace kv::scene

namespace kv::ui {
class MessageBoxUI;
} // namespace kv::ui

namespace kv::game {
class CreateRolePlotScene;
class CreateRoleUI;
class LoginScene;
class ResReadyScene;
class SceneStack;
} // namespace kv::game

namespace kv::net::messages {
class EnterWorldAnswer;
}

namespace kv::app {

// The start chain's login screens on the game library's login flow: the login scene with the notice window,
// the server list and the reconnect screen are windows (game/login/, ui/notice/), refusals show in the window
// system's message box. Once in the world, one line from the language pack greets the player.
// Everything here waits for the player's input (a PlayerScript plays it for --auto-login).
class GameLoginScreens : public IStartScreens, public game::ILoginViews, public game::ICreateRoleViews {
public:
    struct Setup {
        platform::EventLoop& loop;
        const platform::FileRoot* storage = nullptr;
        // The engine's root scene, once it exists.
        std::function<scene::DisplayObjectContainer*()> root;
        // The server list document's list and the client version, read when the login scene opens.
        std::function<const rapidjson::Value*()> serverList;
        std::function<std::string()> gameVer;
        // The native layer's root: the login flow's native scenes (main scene, opening plot) go on it.
        std::function<platform::NativeSprite*()> nativeStage;
        // What the run's features drop of the player who left (the feature list's leaveWorld).
        std::function<void()> leaveWorld;
    };

    explicit GameLoginScreens(Setup setup);
    ~GameLoginScreens() override;

    void showLoginScene() override;
    void showNotice(const std::string& text) override;

    void showReconnect() override;
    void closeReconnect() override;
    void showFailure(const std::string& reason) override;
    void closeLoginScene() override;
    void showResReady() override;
    void reAddMainScene() override;
    void showCreateRolePlot() override;

    void showLiteMessage(const std::string& section, const std::string& key) override;
    void showMessageBox(const std::string& section, const std::string& key) override;
    void closeCreateRole() override;

    // The session is gone (the world no longer knows it): on the next turn of the loop the connection is closed,
    // every window and the world are left, the login scene shows again, and a box says why. A fresh login from
    // there enters the world again.
    void exitToLoginScene();

    // The login scene's flow while the scene is up.
    game::LoginFlow* flow() const;
    // The drawn login scene (kept after an accepted login closed it).
    const std::shared_ptr<game::LoginScene>& loginScene() const { return m_loginScene; }
    // Where the road is, for logs and tests; never drawn.
    const std::string& status() const { return m_statusText; }
    bool inWorld() const { return m_inWorld; }
    const std::string& playerName() const { return m_playerName; }
    // The message box of the last refused login while it is on screen, else null.
    std::shared_ptr<ui::MessageBoxUI> failureBox() const;
    // The greeting shown once in the world (null before).
    const std::shared_ptr<scene::TextField>& worldLine() const { return m_worldLine; }

private:
    void setStatus(const std::string& text);
    void enterWorld();
    void showWorldLine();
    void doExitToLoginScene();
    void onEnterWorldAnswer(const net::messages::EnterWorldAnswer& answer);
    void listen();
    // Points the scenes at the native stage and gives the windows a layer on the root scene, when missing.
    void prepareScenes();
    game::CreateRoleUI* createRoleWindow() const;
    // The window layer on the engine's root scene, made on first use.
    static void ensureWindowLayer();

    Setup m_setup;
    // The exit to the login scene runs outside the connection's event that asked for it.
    platform::Timer m_exitTimer{m_setup.loop};
    game::CredentialStore m_credentials;
    std::unique_ptr<game::SceneStack> m_scenes;
    std::unique_ptr<game::LoginFlow> m_flow;
    std::shared_ptr<game::CreateRolePlotScene> m_plot;
    // Held only when there is no root scene to keep it, so that loading still ends in the world.
    std::shared_ptr<game::ResReadyScene> m_detachedResReady;
    std::shared_ptr<scene::TextField> m_worldLine;
    std::weak_ptr<ui::MessageBoxUI> m_failureBox;
    std::shared_ptr<game::LoginScene> m_loginScene;
    // Closes and unregisters the login windows when these screens go, before the engine they use does.
    struct LoginWindowsCleanup {
        LoginWindowsCleanup() = default;
        LoginWindowsCleanup(const LoginWindowsCleanup&) = delete;
        LoginWindowsCleanup& operator=(const LoginWindowsCleanup&) = delete;
        ~LoginWindowsCleanup();
    };
    std::string m_statusText;
    std::string m_playerName;
    net::CommandSubscription m_enterWorld;
    bool m_inWorld = false;
    LoginWindowsCleanup m_loginWindowsCleanup;
};

} // namespace kv::app
