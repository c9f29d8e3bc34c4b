/*
 * Accepts client connections on an event loop and owns one WorldSession for each, keyed by a
 * growing id. Sessions call back into the server to end themselves, to push out other logins of
 * the same account and to read the clock. Closing a session is deferred through the loop, while
 * stop() destroys them all at once, so stop() must not be called from inside a session's handler.
 */
#include "tools/world/GameServer.h"

#include <chrono>
#include <vector>

#include "net/messages/login/login.h"
#include "net/messages/login/player.h"
#include "tools/world/PasswordHash.h"
#include "tools/world/WorldSession.h"

namespace kv::world {

GameServer::GameServer(platform::EventLoop& loop, WorldState& state, Config config)
    : m_loop(loop)
    , m_state(state)
    , m_config(std::move(config))
    , m_commands(std::make_shared<net::CommandSet>())
    , m_listener(loop)
{
    using namespace net::messages;
    // Only what a client sends; every other code is skipped by the codec.
    m_commands->addCommandClasses<LoginRequest, ReLoginRequest, CreateRoleRequest, EnterWorldRequest,
                                  WorldClientSaveConfigRequest>();
    m_listener.onAccept = [this](std::unique_ptr<platform::TcpSocket> socket) { accept(std::move(socket)); };
}

GameServer::~GameServer()
{
    *m_alive = false;
    stop();
}

bool GameServer::start()
{
    // Started again after stop(), it comes back where its players look for it.
    const std::int32_t port = m_boundPort ? m_boundPort : m_config.port;
    if (!m_listener.listen(m_config.host, port))
        return false;
    m_boundPort = m_listener.port();
    log("game server listening on " + m_config.host + ":" + std::to_string(m_listener.port()));
    return true;
}

void GameServer::stop()
{
    m_listener.close();
    m_sessions.clear();
}

std::int64_t GameServer::nowSeconds() const
{
    // A configured clock replaces the system one for everybody who asks the server for the time,
    // WorldPlayer included.
    if (m_config.clockSeconds)
        return m_config.clockSeconds();
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void GameServer::log(const std::string& line) const
{
    if (onLog)
        onLog(line);
}

void GameServer::accept(std::unique_ptr<platform::TcpSocket> socket)
{
    // Counts down one per connection: at 2, the next two sockets are closed without a session and
    // the third is served.
    if (m_refuseCount > 0) {
        --m_refuseCount;
        socket->close();
        log("connection refused");
        return;
    }
    const std::uint64_t id = m_nextSession++;
    m_sessions.emplace(id, std::make_unique<WorldSession>(*this, id, std::move(socket)));
}

void GameServer::closeSession(std::uint64_t id)
{
    // Destroyed on the next turn of the loop: the session may be inside its own socket or codec handler.
    m_loop.post([this, id, alive = std::weak_ptr<bool>(m_alive)] {
        // The weak pointer expires with the server, so a task still queued then does not touch it.
        // Erasing an id that stop() has already removed does nothing, and ids are not reused.
        if (!alive.expired())
            m_sessions.erase(id);
    });
}

void GameServer::closeOtherSessionsOf(const std::string& user, std::uint64_t except)
{
    for (auto& [id, session] : m_sessions) {
        if (id != except && !session->closing() && session->user() == user)
            session->close("the account logged in elsewhere");
    }
}

const std::string& GameServer::issueSessionId(const std::string& user)
{
    // Overwrites the user's previous id, so only the latest one is found by sessionIdOf.
    return m_sessionIds[user] = PasswordHash::randomHex(16);
}

std::string GameServer::sessionIdOf(const std::string& user) const
{
    const auto it = m_sessionIds.find(user);
    return it == m_sessionIds.end() ? std::string() : it->second;
}

bool GameServer::takeMidFrameCut(const std::string& user)
{
    // Works once: a match clears the name, and the empty name stands for no cut pending.
    if (m_cutUser.empty() || m_cutUser != user)
        return false;
    m_cutUser.clear();
    return true;
}

} // namespace kv::world
