#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "net/NetCommand.h"
#include "platform/EventLoop.h"

namespace kv::net {

class GameClient;

// Brings a lost connection back when a request needs it (or the application returns to the foreground in
// the world): keeps the requests (one per command code), shows "reConnectUI", tries to connect at once and
// after DELAY and 2 * DELAY ms, logs in again on connect and resends the kept requests, in order, once the
// re-login is accepted. When no attempt succeeds the kept requests are dropped and a message box tells the
// player; the give-up waits until the last attempt has ended (connected, refused or timed out).
//
// All static: it works on the one game client, which registers itself (GameClient's constructor).
class NetReconnect {
public:
    static constexpr std::int32_t DELAY = 10000;
    static constexpr std::int32_t TIMES = 2;

    // Keeps `cmd` unless a request of its code is kept already, and starts a reconnection unless one runs.
    static void beginTryConnect(NetCommandPtr cmd = nullptr);
    static void stopTryConnect();
    static bool isConnecting() { return _isConnecting; }

    // The application's activation hook: in the world with the connection down, reconnect (keeping nothing).
    static void onActivate(bool playerInWorld);

    static void setGameClient(GameClient* client) { s_gameClient = client; }
    static GameClient* gameClient() { return s_gameClient; }
    // The game client reports every connection attempt that ended without a connection.
    static void attemptEnded();

    static std::size_t keptCount() { return _cmdArray.size(); }
    // Back to the start-up state (tests).
    static void clearAll();

private:
    static void onTimer();
    static void onRetryOver();
    static void sendReCommand(const NetCommandPtr& cmd);

    static inline bool _isConnecting = false;
    static inline std::unique_ptr<platform::Timer> _timer;
    static inline platform::EventLoop* s_timerLoop = nullptr;
    static inline std::int32_t s_timerCount = 0;
    // The last scheduled attempt is under way: the give-up waits for its end.
    static inline bool s_lastAttemptPending = false;
    static inline CommandList _cmdArray;
    static inline std::vector<std::int32_t> _cmdCodes;
    static inline GameClient* s_gameClient = nullptr;
};

} // namespace kv::net
