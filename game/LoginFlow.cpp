/*
 * Drives a login from the chosen server and account to the next screen. The constructor restores
 * the last server and, off the platform path, a remembered account; a click then opens the
 * connection, records the choice and shows the waiting view. From there either the login answer or
 * a lost connection takes over, and both first drop the connection watchers and close that view.
 * Subscriptions are members, so resetting one ends it.
 */
#include "game/LoginFlow.h"

#include "base/CryptoUtil.h"
#include "base/JSONUtil.h"
#include "game/CredentialStore.h"
#include "game/GameContext.h"
#include "game/RunContext.h"
#include "net/GameClient.h"
#include "net/NetClient.h"
#include "net/messages/login/login.h"
#include "net/messages/login/player.h"
#include "platform/Log.h"

namespace kv::game {

std::int32_t LoginFlow::loginFromType()
{
    const RunContext* context = RunContext::current();
    // Outside a run this is 0, the value that leads to showResReady after a login.
    return context ? context->loginFromType() : 0;
}

void LoginFlow::setLoginFromType(std::int32_t value)
{
    if (RunContext* context = RunContext::current())
        context->setLoginFromType(value);
}

LoginFlow::LoginFlow(ILoginViews& views, const CredentialStore* credentials, bool platform)
    : m_views(views)
    , m_credentials(credentials)
    , m_platform(platform)
{
    setServerIndexBySid(base::JSONUtil::getStr(GameContext::userConfig(), {"serverId"}));
    if (m_platform)
        return;
    const std::string userName = base::JSONUtil::getStr(GameContext::userConfig(), {"userName"});
    const auto remembered = m_credentials ? m_credentials->read() : std::nullopt;
    // The stored digest is used only if its account is also the one named in the user record. If
    // the record says "ann" and the store holds "bob", the login fields are shown instead.
    if (!userName.empty() && remembered && remembered->userName == userName && !remembered->passMD5.empty()) {
        m_loginUser = userName;
        m_loginMD5 = remembered->passMD5;
        inputUser = userName;
    } else {
        m_fieldsVisible = true;
    }
    m_changeUserVisible = true;
}

LoginFlow::~LoginFlow() { removeListener(); }

// Without a list, or when no entry matches, the index keeps its present value. Of entries with the
// same sid the first wins, and an empty sid matches none.
void LoginFlow::setServerIndexBySid(const std::string& sid)
{
    const rapidjson::Value* list = GameContext::serverList();
    if (!list)
        return;
    for (rapidjson::SizeType i = 0; i < list->Size(); ++i) {
        const rapidjson::Value& entry = (*list)[i];
        // The list's sids may be numbers or texts: compared as text.
        if (entry.IsObject() && base::JSONUtil::getStr(&entry, {"sid"}) == sid && !sid.empty()) {
            m_loginServerIndex = static_cast<std::int32_t>(i);
            return;
        }
    }
}

void LoginFlow::onChangeUser()
{
    // Clears only what this flow holds in memory; the user record and the credential store stay as
    // they are.
    m_loginUser.clear();
    m_loginMD5.clear();
    m_fieldsVisible = true;
}

void LoginFlow::onClickLogin()
{
    if (!m_platform) {
        if (inputUser.empty())
            return;
        m_loginUser = inputUser;
        // An empty password field keeps the digest already held, so a remembered account can log
        // in without typing.
        if (!inputPassword.empty())
            m_loginMD5 = base::CryptoUtil::md5Str(inputPassword);
    }
    platform::logInfo("点击登录按钮 ");
    connectServer(m_loginUser, m_loginMD5, m_loginServerIndex);
}

void LoginFlow::connectServer(const std::string& user, const std::string& passMD5, std::int32_t serverIndex)
{
    // The index is looked up unsigned, so -1 is asked for as 4294967295. When no entry is found,
    // nothing is connected and no view is told.
    const rapidjson::Value* entry = GameContext::getServerConfigByIndex(static_cast<std::uint32_t>(serverIndex));
    if (!entry)
        return;
    if (!GameContext::isConnectable(entry)) {
        platform::logError("login: the chosen server entry has no usable host and port; not connecting");
        m_views.showFailure("server entry not usable");
        return;
    }
    if (onConnecting)
        onConnecting();
    const std::string host = base::JSONUtil::getStr(entry, {"host"});
    const std::int32_t port = base::JSONUtil::getInt(entry, {"port"});
    const std::string sid = base::JSONUtil::getStr(entry, {"sid"});
    GameContext::createGameClient(host, port, sid, base::JSONUtil::getInt(entry, {"polPort"}));
    net::GameClient* client = GameContext::gameClient();
    if (!client)
        return;
    // A subscription still held from an earlier click is kept, so a second click does not add
    // another.
    if (!m_loginAnswer)
        m_loginAnswer = client->on<net::messages::LoginAnswer>(this, &LoginFlow::onNetCommand);
    auto& config = GameContext::userConfig();
    auto& alloc = config.GetAllocator();
    // RapidJSON's AddMember does not replace a member of the same name, so the old one is removed
    // first; otherwise each login would add a duplicate.
    config.RemoveMember("serverId");
    config.AddMember("serverId", rapidjson::Value(sid.c_str(), alloc), alloc);
    if (!user.empty()) {
        // Watching starts before connect, so that a failure reported during that call is heard
        // too.
        watchConnection(*client);
        client->connect(user, passMD5);
        config.RemoveMember("userName");
        config.AddMember("userName", rapidjson::Value(user.c_str(), alloc), alloc);
        // The pair is stored when the attempt starts, before the server has answered. An empty
        // digest leaves the stored pair untouched.
        if (m_credentials && !passMD5.empty())
            m_credentials->write(user, passMD5);
    } else {
        platform::logInfo("login: no account typed and no store login here; not connecting");
    }
    GameContext::saveUserConfig();
    GameContext::setLoginServerIndex(serverIndex);
    m_views.showReconnect();
}

void LoginFlow::onNetCommand(const net::messages::LoginAnswer& answer)
{
    // The server has answered, so a later disconnect must no longer be reported as a failed login.
    m_connectFailure.reset();
    m_disconnected.reset();
    m_views.closeReconnect();
    // An empty session id marks a refusal. The answer subscription stays in place then, so another
    // attempt can still be answered.
    if (answer.sessionId.empty()) {
        m_views.showFailure(answer.failureReason);
        return;
    }
    // Has to come before the scene closes, as it touches a member.
    removeListener();
    // Closing the login scene may destroy this flow with it: nothing of `this` is used after that.
    ILoginViews& views = m_views;
    views.closeLoginScene();
    GameContext::initGameManager();
    // An account with a role goes on by the login type, 0 or 1, and other values show neither
    // view; an account without one goes to character creation.
    if (answer.hasRole) {
        if (loginFromType() == 0)
            views.showResReady();
        else if (loginFromType() == 1)
            views.reAddMainScene();
    } else {
        views.showCreateRolePlot();
    }
}

// Assigning the members replaces the watchers of an earlier attempt. The callbacks capture this,
// so the subscriptions must not outlive the flow.
void LoginFlow::watchConnection(net::GameClient& client)
{
    net::NetClient& connection = client.netClient();
    m_connectFailure = connection.subscribe(net::NetEvent::CONNECT_FAILURE, [this](scene::Event& event) {
        onConnectionLost(static_cast<net::NetEvent&>(event).detail);
    });
    m_disconnected = connection.subscribe(net::NetEvent::DISCONNECTED, [this](scene::Event& event) {
        onConnectionLost(static_cast<net::NetEvent&>(event).detail);
    });
}

void LoginFlow::onConnectionLost(const std::string& detail)
{
    // Both watchers go at the first event, so a disconnect that follows a connect failure does not
    // show a second message.
    m_connectFailure.reset();
    m_disconnected.reset();
    platform::logWarning("login: no answer from the server: " +
                         (detail.empty() ? std::string("connection lost") : detail));
    m_views.closeReconnect();
    // An empty detail shows "connection lost", while a detail such as "timeout" shows "connection
    // failed: timeout".
    m_views.showFailure(detail.empty() ? std::string("connection lost") : "connection failed: " + detail);
}

void LoginFlow::removeListener() { m_loginAnswer.reset(); }

} // namespace kv::game
