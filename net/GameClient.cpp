#include "net/GameClient.h"

#include <algorithm>
#include <exception>

#include "base/Debugger.h"
#include "net/DIYObject.h"
#include "net/NetReconnect.h"
#include "net/messages/login/login.h"

namespace kv::net {

GameClient::GameClient(platform::EventLoop& loop, std::string host, std::int32_t port, std::string serverId,
                       GameClientHost gameHost)
    : m_host(std::move(gameHost))
    , m_serverId(std::move(serverId))
{
    m_netClient = std::make_unique<NetClient>(loop, std::move(host), port, "diy");
    for (auto type : {NetEvent::CONNECT_SUCCESS, NetEvent::CONNECT_FAILURE, NetEvent::DISCONNECTED, NetEvent::COMMAND})
        m_netClient->addEventListener(type, this, &GameClient::netEventHandler);
    std::vector<CommandClass> login;
    for (const CommandClass* c : {&m_host.login.loginAnswer, &m_host.login.welcomeNotify, &m_host.login.reLoginAnswer,
                                  &m_host.login.createAccountAnswer}) {
        if (c->create)
            login.push_back(*c);
    }
    m_netClient->commandSet().addCommandClasses(login);
    m_reconnect = std::make_unique<NetReconnect>(static_cast<ReconnectTarget&>(*this), loop);
}

GameClient::~GameClient()
{
    // Subscriptions that outlive the client find nothing to remove.
    m_self.reset();
}

void GameClient::reInit(std::string host, std::int32_t port, std::string serverId)
{
    m_serverId = std::move(serverId);
    m_sessionId.clear();
    m_sessionLive = false;
    m_netClient->reInit(std::move(host), port);
}

void GameClient::regNetCommand(const std::vector<CommandClass>& commandClassList)
{
    // Every owner makes decodable what it listens to, and several may share a class (the game context and the
    // creation window both wait for the creation answer): a class already registered under its code is left
    // as it is, silently. Another class under a taken code is still named by the registry.
    CommandSet& commands = m_netClient->commandSet();
    std::vector<CommandClass> fresh;
    for (const CommandClass& c : commandClassList) {
        const CommandClass* known = nullptr;
        try {
            if (const NetCommandPtr instance = c.create ? c.create() : nullptr)
                known = commands.find(instance->code());
        } catch (const std::exception&) {
            // The registry reports a class it cannot make.
        }
        if (!known || known->classPath != c.classPath)
            fresh.push_back(c);
    }
    commands.addCommandClasses(fresh);
}

void GameClient::close()
{
    m_sessionLive = false;
    m_netClient->close();
}

void GameClient::sendNetComamnd(const NetCommandPtr& cmd)
{
    if (!cmd)
        return;
    if (m_netClient->isConnected())
        m_netClient->sendCommand(*cmd);
    else
        m_reconnect->beginTryConnect(cmd);
}

void GameClient::connect(std::string user, std::string passMD5)
{
    m_user = std::move(user);
    m_passMD5 = std::move(passMD5);
    m_sessionLive = false;
    m_netClient->connect();
}

void GameClient::reconnect()
{
    if (!m_netClient->isConnected())
        m_netClient->connect();
}

void GameClient::netEventHandler(scene::Event& event)
{
    auto& netEvent = static_cast<NetEvent&>(event);
    const std::string& type = netEvent.type();
    if (type == NetEvent::CONNECT_SUCCESS) {
        // The reconnection runs on until the re-login is answered: the server may still drop this connection.
        if (m_reconnect->isConnecting())
            onReconnectSucceed();
    } else if (type == NetEvent::CONNECT_FAILURE || type == NetEvent::DISCONNECTED) {
        const bool reconnecting = m_reconnect->isConnecting();
        // While a reconnection tries again, its screen stays: a refused attempt ends at once, and the player
        // would face nothing until the give-up.
        if (!reconnecting && m_host.windows)
            m_host.windows->closeUI(std::string(RECONNECT_UI), false, false, false);
        if (m_sessionLive && netEvent.unanswered > 0)
            m_reconnect->answersLost();
        m_sessionLive = false;
        m_reconnect->attemptEnded();
        // A server that fell silent after the login is not waited for: the session is brought back as after
        // a lost connection. Before a login there is no session to bring back; the failure is the answer. A
        // reconnection's own attempt that fell silent ends in its give-up, which stays the last word.
        // A stream the codec refused (a frame over the limit) is the same for the player: the connection is
        // gone and the reconnect screen comes, with a line that says why, never a silent drop.
        if ((netEvent.answerTimedOut || netEvent.streamBroken) && !m_sessionId.empty() && !reconnecting)
            m_reconnect->beginTryConnect();
        if (netEvent.streamBroken && m_host.messageBox && m_host.language)
            m_host.messageBox->showLiteMessage(m_host.language->getString("LoginScene", "streamRefused"));
    } else if (type == NetEvent::COMMAND) {
        if (netEvent.command())
            onCommand(netEvent.command());
    }
}

void GameClient::onReconnectSucceed()
{
    auto relogin = std::make_shared<messages::ReLoginRequest>();
    relogin->user = m_user;
    relogin->password = m_passMD5;
    relogin->sessionId = m_sessionId;
    relogin->serverId = m_serverId;
    sendNetComamnd(relogin);
}

void GameClient::onCommand(const NetCommandPtr& cmd)
{
    if (cmd->code() == messages::CommandCodeLogin::ACCOUNT_WELCOME_NOTIFY) {
        messages::LoginRequest login;
        login.user = m_user;
        login.password = m_passMD5;
        login.serverId = m_serverId;
        login.sessionId = m_sessionId;
        if (m_host.info) {
            login.clientVersion = m_host.info->gameVer();
            login.platId = m_host.info->platForm();
        }
        m_netClient->sendCommand(login);
    } else if (cmd->code() == messages::CommandCodeLogin::ACCOUNT_LOGIN_ANSWER) {
        const auto* answer = dynamic_cast<const messages::LoginAnswer*>(cmd.get());
        m_sessionId = answer ? answer->sessionId : std::string();
        m_sessionLive = !m_sessionId.empty();
    } else if (cmd->code() == messages::CommandCodeLogin::ACCOUNT_RELOGOUT_ANSWER) {
        const auto* answer = dynamic_cast<const messages::ReLoginAnswer*>(cmd.get());
        m_sessionLive = answer && answer->result == 0;
    }
    doNetCommandEvent(cmd);
}

void GameClient::doNetCommandEvent(const NetCommandPtr& cmd)
{
    const auto it = m_commandEventMap.find(cmd->code());
    if (it == m_commandEventMap.end())
        return;
    // The listeners registered now, each once; removal before its turn is seen through its entry.
    if (m_dispatching.size() == m_dispatchDepth)
        m_dispatching.emplace_back();
    ListenerList& snapshot = m_dispatching[m_dispatchDepth];
    snapshot.assign(it->second.begin(), it->second.end());
    ++m_dispatchDepth;
    struct Level {
        ListenerList& list;
        std::size_t& depth;
        ~Level()
        {
            // The entries go (a removed one may hold the last reference to its listener); the room stays.
            list.clear();
            --depth;
        }
    } level{snapshot, m_dispatchDepth};
    for (const auto& entry : snapshot) {
        if (!entry || entry->removed)
            continue;
        try {
            entry->listener.call(cmd);
        } catch (const std::exception& e) {
            base::Debugger::log("command listener error, code = " + std::to_string(cmd->code()) + ": " + e.what());
        } catch (...) {
            base::Debugger::log("command listener error, code = " + std::to_string(cmd->code()));
        }
    }
}

void GameClient::addCommandEventListener(std::int32_t cmdCode, CommandListener listener, std::uint32_t priority)
{
    insertListener(cmdCode, std::move(listener), priority, nullptr);
}

CommandSubscription GameClient::listenReLogin(NetReconnect* owner, ReLoginHandler handler)
{
    return on<messages::ReLoginAnswer>(owner, handler);
}

CommandSubscription GameClient::addTyped(std::int32_t cmdCode, CommandListener listener, std::uint32_t priority)
{
    std::shared_ptr<ListenerEntry> existing;
    const scene::ListenerKey key = listener.key;
    std::shared_ptr<ListenerEntry> entry = insertListener(cmdCode, std::move(listener), priority, &existing);
    if (!entry) {
        // Already listening: the subscriptions share it. One added untyped with the same key has none.
        if (auto shared = existing->registration.lock())
            return CommandSubscription(std::move(shared));
        entry = existing;
    }
    auto registration = std::make_shared<CommandRegistration>(m_self, cmdCode, key);
    entry->registration = registration;
    return CommandSubscription(std::move(registration));
}

std::shared_ptr<GameClient::ListenerEntry> GameClient::insertListener(std::int32_t cmdCode, CommandListener listener,
                                                                      std::uint32_t priority,
                                                                      std::shared_ptr<ListenerEntry>* existing)
{
    auto [it, created] = m_commandEventMap.try_emplace(cmdCode);
    ListenerList& list = it->second;
    if (created)
        list.resize(10);
    const auto present = std::find_if(list.begin(), list.end(),
                                      [&](const auto& entry) { return entry && entry->listener.key == listener.key; });
    if (present != list.end()) {
        if (existing)
            *existing = *present;
        return nullptr;
    }
    auto entry = std::make_shared<ListenerEntry>(ListenerEntry{std::move(listener), false, {}});
    const std::size_t at = std::min<std::size_t>(priority, list.size());
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), entry);
    return entry;
}

void GameClient::removeCommandEventListener(std::int32_t cmdCode, const scene::ListenerKey& key)
{
    const auto it = m_commandEventMap.find(cmdCode);
    if (it == m_commandEventMap.end())
        return;
    ListenerList& list = it->second;
    const auto found =
        std::find_if(list.begin(), list.end(), [&](const auto& entry) { return entry && entry->listener.key == key; });
    if (found == list.end())
        return;
    (*found)->removed = true;
    list.erase(found);
}

CommandRegistration::~CommandRegistration()
{
    if (const auto alive = client.lock())
        (*alive)->removeCommandEventListener(code, key);
}

} // namespace kv::net
