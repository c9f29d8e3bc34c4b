#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "net/CommandSubscription.h"
#include "net/GameClientHost.h"
#include "net/NetCommand.h"
#include "platform/EventLoop.h"

namespace kv::net {

class NetReconnect;
namespace messages {
class ReLoginAnswer;
}

// What a reconnection asks of the connection it brings back; the game client, which owns the reconnection
// and sits above it, gives it.
class ReconnectTarget {
public:
    using ReLoginHandler = void (NetReconnect::*)(const messages::ReLoginAnswer&);

    virtual const GameClientHost& reconnectHost() const = 0;
    virtual bool reconnectConnected() const = 0;
    // Connects to the same server again unless connected.
    virtual void reconnectNow() = 0;
    virtual void resend(const NetCommandPtr& cmd) = 0;
    virtual CommandSubscription listenReLogin(NetReconnect* owner, ReLoginHandler handler) = 0;

protected:
    ~ReconnectTarget() = default;
};

// Brings a lost connection back when a request needs it (or the application returns to the foreground in
// the world): keeps the requests (one per command code), shows "reConnectUI", tries to connect at once and
// after DELAY and 2 * DELAY ms, logs in again on connect and resends the kept requests, in order, once the
// re-login is accepted. When no attempt succeeds the kept requests are dropped and a message box tells the
// player; the give-up waits until the last attempt has ended (refused, timed out or closed).
//
// An attempt succeeds only with the server's answer to the re-login: a connection the server closes before
// answering (a full or restarting server) is a failed attempt, and the schedule goes on. A refused re-login
// ends the reconnection; the host's session hook, when there is one, drops the kept requests and takes the
// player back to the login, else they stay for a later re-login.
//
// What the player sees is one thing at a time: the reconnect screen while attempts go on (a refused attempt
// does not take it away), then, on the give-up, the message box alone. A new reconnection takes the place of
// an earlier give-up's box, which no longer holds. A request that was sent but never answered (the connection
// ended first) is not sent again, since the server may have acted on it: once the session is back the player
// is told that the last action may not have been done.
//
// Owned by its game client (GameClient::reconnection()) and destroyed with it, which stops the timer and
// drops the kept requests.
class NetReconnect {
public:
    static constexpr std::int32_t DELAY = 10000;
    static constexpr std::int32_t TIMES = 2;
    static constexpr std::string_view RECONNECT_UI = "reConnectUI";

    // The timer runs on `loop`.
    NetReconnect(ReconnectTarget& client, platform::EventLoop& loop);
    ~NetReconnect();
    NetReconnect(const NetReconnect&) = delete;
    NetReconnect& operator=(const NetReconnect&) = delete;

    // Keeps `cmd` unless a request of its code is kept already, and starts a reconnection unless one runs.
    void beginTryConnect(NetCommandPtr cmd = nullptr);
    void stopTryConnect();
    bool isConnecting() const { return m_isConnecting; }

    // The application's activation hook: in the world with the connection down, reconnect (keeping nothing).
    void onActivate(bool playerInWorld);

    // The game client reports every connection attempt that ended without a connection, and every
    // connection that ended.
    void attemptEnded();
    // A connection of the session ended while the server owed answers to requests sent on it.
    void answersLost() { m_answersLost = true; }
    bool hasLostAnswers() const { return m_answersLost; }

    std::size_t keptCount() const { return m_cmdArray.size(); }

private:
    void onTimer();
    void onRetryOver();
    void sendReCommand(const messages::ReLoginAnswer& answer);

    ReconnectTarget& m_client;
    bool m_isConnecting = false;
    platform::Timer m_timer;
    std::int32_t m_timerCount = 0;
    // The last scheduled attempt is under way: the give-up waits for its end.
    bool m_lastAttemptPending = false;
    // Requests went unanswered: the player hears of it when the session is back.
    bool m_answersLost = false;
    CommandList m_cmdArray;
    std::vector<std::int32_t> m_cmdCodes;
    CommandSubscription m_reLoginAnswer;
};

} // namespace kv::net
