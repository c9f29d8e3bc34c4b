#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "net/DIYCodec.h"
#include "net/NetCommand.h"
#include "platform/EventLoop.h"
#include "platform/tcp/TcpSocket.h"
#include "server/WorldFeature.h"

namespace kv::world {

class SessionHost;

// One client of the game server: the welcome with a fresh key, login or re-login, character creation and
// world entry. A connection that does not log in in time, or tries too many logins, is closed. Requests other than the
// login ones before a login, and a frame stream the codec finds broken, close the connection.
class WorldSession final : public AnswerSink {
public:
    // The system prompt (the language pack's "sysPrompt") a request hears when the world could not keep what
    // it did: the store's commit failed, or the request failed part-way.
    static constexpr std::int32_t PROMPT_NOT_KEPT = 6;

    WorldSession(SessionHost& server, std::uint64_t id, std::string address,
                 std::unique_ptr<platform::TcpSocket> socket);
    ~WorldSession();
    WorldSession(const WorldSession&) = delete;
    WorldSession& operator=(const WorldSession&) = delete;

    std::uint64_t id() const { return m_id; }
    const std::string& address() const { return m_address; }
    const std::string& user() const { return m_user; }
    bool loggedIn() const { return !m_user.empty(); }
    bool gameMaster() const override { return m_gameMaster; }
    bool closing() const { return m_closing; }
    // Stops reading and writing; the server destroys the session afterwards. churn: an ordinary end (the client
    // left, or never logged in), counted rather than logged.
    void close(const std::string& reason, bool churn = false);
    // Writes the answers held back for a state write, in order.
    void releaseAnswers();
    // The state write failed: the held answers acknowledge nothing that was kept, so they are dropped and each
    // request they answered hears PROMPT_NOT_KEPT instead; a session not yet in the world (its login or entry
    // was lost) is closed, and its client logs in again.
    void refuseHeld();
    // Sends an answer, after any state write pending.
    void send(const net::NetCommand& command) override;
    bool spendReach() override;

private:
    void received(std::span<const std::uint8_t> bytes);
    // Handles up to the turn's share of the waiting requests; the rest go on in a later turn.
    void handleWaiting();
    void handle(const net::NetCommandPtr& command);
    // The feature owning the request answers it; false when none does.
    bool handleByFeature(const net::NetCommand& command);
    void deliver(std::span<const std::uint8_t> frame);
    // Tells the client its request was not kept.
    void refuseRequest();
    void cutMidFrame(std::span<const std::uint8_t> frame);
    // Counts a login or re-login; closes the connection past the limit.
    bool loginAllowed();
    void onLogin(const net::NetCommand& command);
    bool serverListed(const std::string& serverId) const;
    bool gameMasterNamed(const std::string& user) const;
    bool gameMasterProven(const std::string& user, const std::string& password) const;
    void onReLogin(const net::NetCommand& command);
    void onCreateRole(const net::NetCommand& command);
    void onEnterWorld();
    // After an accepted re-login: the player is in the world again, as after the entry.
    void rejoinWorld();
    // Runs the step for every feature; one that fails is logged ("failed on " + when) and the rest go on.
    void eachFeature(std::string_view when, const std::function<void(WorldFeature&)>& step);
    // Restarts the wait for the logged-in client's next request.
    void awaitNextRequest();
    void tickFeatures();
    void onSaveConfig(const net::NetCommand& command);

    SessionHost& m_server;
    std::uint64_t m_id;
    std::string m_address;
    std::unique_ptr<platform::TcpSocket> m_socket;
    net::DIYCodec m_codec;
    std::string m_user;
    // The login proved the credential of a game master the world lists.
    bool m_gameMaster = false;
    std::string m_serverId;
    std::string m_sessionId;
    bool m_closing = false;
    // Closes the connection when no login comes in time, and after it when the client falls silent too long.
    platform::Timer m_silenceTimer;
    // The features' second, while the player is in the world.
    platform::Timer m_tickTimer;
    std::string m_playerId;
    std::int32_t m_logins = 0;
    std::int32_t m_newAccounts = 0;
    // When the requests that reached other players in the last minute came.
    std::deque<platform::TimeMs> m_reaches;
    // Requests decoded and not handled yet, and whether a later turn is asked to go on with them.
    std::deque<net::NetCommandPtr> m_waiting;
    bool m_turnAsked = false;
    // Cleared on destruction: a later turn asked for finds no session.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    // Encoded answers waiting for the server's state write, and the requests handled while they waited.
    std::vector<std::vector<std::uint8_t>> m_held;
    std::size_t m_heldRequests = 0;
};

} // namespace kv::world
