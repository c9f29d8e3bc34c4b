#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/EventLoop.h"
#include "platform/tcp/TcpSocket.h"

namespace kv::platform {

// Accepts TCP connections on the loop; each arrives through onAccept as a connected TcpSocket that the
// handler owns. For the local game server and loopback tests. No handler runs after close() or destruction.
//
// A failed accept (out of file descriptors or memory) would fail again at once: the listener waits before the
// next one, FIRST_RETRY_MS doubling up to MAX_RETRY_MS on the loop's clock, so sessions can end and free what
// they hold; one line is logged when the failures start, at most one per LOG_EVERY_MS while they go on, and
// one when accepting works again.
class TcpListener {
public:
    static constexpr TimeMs FIRST_RETRY_MS = 10;
    static constexpr TimeMs MAX_RETRY_MS = 1000;
    static constexpr TimeMs LOG_EVERY_MS = 10000;

    explicit TcpListener(EventLoop& loop);
    ~TcpListener();
    TcpListener(const TcpListener&) = delete;
    TcpListener& operator=(const TcpListener&) = delete;

    // Binds and starts accepting; port 0 picks a free one (see port()). On failure returns false and
    // error() says why.
    bool listen(const std::string& host = "127.0.0.1", std::int32_t port = 0, int backlog = 64);
    void close();
    bool listening() const { return m_state != nullptr; }
    std::int32_t port() const { return m_port; }
    const std::string& error() const { return m_error; }
    // Accepts that failed since the listener was last accepting (0 while it is).
    std::uint64_t failedAccepts() const { return m_failedAccepts; }

    std::function<void(std::unique_ptr<TcpSocket>)> onAccept;

private:
    struct State;
    void accepted(const std::shared_ptr<State>& state);
    void acceptFailed(const std::string& message);

    EventLoop& m_loop;
    std::shared_ptr<State> m_state;
    Timer m_retry;
    TimeMs m_retryMs = 0;
    std::uint64_t m_failedAccepts = 0;
    std::uint64_t m_unlogged = 0;
    TimeMs m_loggedAt = 0;
    std::int32_t m_port = 0;
    std::string m_error;
};

} // namespace kv::platform
