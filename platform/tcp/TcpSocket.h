#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/EventLoop.h"

namespace kv::platform {

class TcpListener;

// One TCP connection on the loop. Every event arrives on the loop thread:
//   connect() -> onConnect -> onData ... -> onClose (the peer closed) or onError(detail)
//                  \-> onError (refused, unreachable, timed out)
// A session ends with its first onClose or onError; close() ends it quietly. No handler runs after close(),
// after the session ended or after destruction, even when asio still delivers a cancelled operation.
// A handler may call close(), connect() or destroy the socket; the rest of that event is then dropped.
class TcpSocket {
public:
    enum class State { Closed, Connecting, Connected };

    static constexpr TimeMs kDefaultConnectTimeoutMs = 20000;

    explicit TcpSocket(EventLoop& loop);
    ~TcpSocket();
    TcpSocket(const TcpSocket&) = delete;
    TcpSocket& operator=(const TcpSocket&) = delete;

    // Starts a new session (closing any current one) to host:port. The time-out runs on the loop's clock.
    void connect(const std::string& host, std::int32_t port, TimeMs timeoutMs = kDefaultConnectTimeoutMs);
    // Queues the bytes; one write is in flight at a time and the rest follow in order. False (and nothing
    // written) unless connected.
    bool write(std::span<const std::uint8_t> bytes);
    bool write(std::vector<std::uint8_t> bytes);
    // Ends the session without an event. Queued writes are dropped.
    void close();
    // Ends the session without an event like close(), but the bytes queued so far are still written before the
    // connection is shut down, so the peer receives them and then the end of the stream.
    void closeAfterWrites();

    State state() const { return m_state; }
    bool connected() const { return m_state == State::Connected; }
    // Bytes queued or in flight.
    std::size_t pendingWriteBytes() const;
    // The local and remote ports of the current connection, 0 when unknown.
    std::int32_t localPort() const;
    std::int32_t remotePort() const;
    // The peer's address in text form ("127.0.0.1", "::1"), "" when unknown.
    std::string remoteAddress() const;

    std::function<void()> onConnect;
    std::function<void(std::span<const std::uint8_t>)> onData;
    std::function<void()> onClose;
    std::function<void(const std::string& detail)> onError;

private:
    friend class TcpListener;
    struct Session;

    void startSession(std::shared_ptr<Session> session);
    void endSession();
    // Called by the session's asio handlers; `session` is the one they belong to.
    void handleConnected(const std::shared_ptr<Session>& session);
    void handleData(const std::shared_ptr<Session>& session, std::span<const std::uint8_t> bytes);
    void handleClosed(const std::shared_ptr<Session>& session);
    void handleError(const std::shared_ptr<Session>& session, const std::string& detail);

    EventLoop& m_loop;
    State m_state = State::Closed;
    std::shared_ptr<Session> m_session;
    Timer m_connectTimer;
};

} // namespace kv::platform
