#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "net/CommandSubscription.h"
#include "net/NetCommand.h"
#include "scene_events/Subscription.h"

namespace kv::net {
class GameClient;
}
namespace kv::net::messages {
class LoginAnswer;
}

namespace kv::game {

class CredentialStore;

// What the login flow asks of the screens around it: the reconnect screen, a modal box for a refused login,
// and the scene that follows an accepted one.
class ILoginViews {
public:
    virtual ~ILoginViews() = default;
    virtual void showReconnect() = 0;
    virtual void closeReconnect() = 0;
    // A refused or unreadable login answer; the login scene stays usable.
    virtual void showFailure(const std::string& reason) = 0;
    // An accepted login: the login scene goes away, then one of the next three follows.
    virtual void closeLoginScene() = 0;
    // A role exists and no main scene was made yet in this run.
    virtual void showResReady() = 0;
    // A role exists and the player came back from the main scene.
    virtual void reAddMainScene() = 0;
    // No role yet: the opening plot, then character creation.
    virtual void showCreateRolePlot() = 0;
};

// The login scene's behaviour, without its drawing: the remembered account, "change account", the login
// button, the connection to the chosen server and the routing of the login answer.
//
// The password never leaves this class in the clear: it is turned into its lower-case hex MD5 digest at once,
// and only the digest is sent and remembered (in the credential store, never in the user record or the log).
class LoginFlow {
public:
    // 0: no main scene yet in this run; 1: the player came back from it. The run's context holds it; 0
    // without one, and setting it then does nothing.
    static std::int32_t loginFromType();
    static void setLoginFromType(std::int32_t value);

    // Reads the remembered server and account. `platform`: a store SDK adapter logs in instead of typed
    // accounts (no fields, no change-account button).
    LoginFlow(ILoginViews& views, const CredentialStore* credentials, bool platform = false);
    ~LoginFlow();
    LoginFlow(const LoginFlow&) = delete;
    LoginFlow& operator=(const LoginFlow&) = delete;

    std::int32_t loginServerIndex() const { return m_loginServerIndex; }
    void setLoginServerIndex(std::int32_t value) { m_loginServerIndex = value; }
    // Chooses the first entry of the server list with that sid; no match keeps the index.
    void setServerIndexBySid(const std::string& sid);

    // The account fields as typed (the scene's text inputs write here).
    std::string inputUser;
    std::string inputPassword;
    // Called when a connection to a usable entry is about to start (the scene's analytics).
    std::function<void()> onConnecting;
    bool fieldsVisible() const { return m_fieldsVisible; }
    bool changeUserVisible() const { return m_changeUserVisible; }
    const std::string& loginUser() const { return m_loginUser; }
    const std::string& loginMD5() const { return m_loginMD5; }

    void onChangeUser();
    void onClickLogin();
    // Does nothing for an index without an entry or an entry that is not a host name or address with a port
    // of 1..65535 (logged and shown).
    void connectServer(const std::string& user, const std::string& passMD5, std::int32_t serverIndex);
    void onNetCommand(const net::messages::LoginAnswer& answer);

private:
    void removeListener();
    // A connection that fails or drops before the answer ends the attempt like a refusal.
    void watchConnection(net::GameClient& client);
    void onConnectionLost(const std::string& detail);

    ILoginViews& m_views;
    const CredentialStore* m_credentials;
    bool m_platform;
    std::int32_t m_loginServerIndex = -1;
    std::string m_loginUser;
    std::string m_loginMD5;
    bool m_fieldsVisible = false;
    bool m_changeUserVisible = false;
    net::CommandSubscription m_loginAnswer;
    scene::Subscription m_connectFailure;
    scene::Subscription m_disconnected;
};

} // namespace kv::game
