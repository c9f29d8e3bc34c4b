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
class TcpListener {
public:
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

    std::function<void(std::unique_ptr<TcpSocket>)> onAccept;

private:
    struct State;
    void accepted(const std::shared_ptr<State>& state);

    EventLoop& m_loop;
    std::shared_ptr<State> m_state;
    std::int32_t m_port = 0;
    std::string m_error;
};

} // namespace kv::platform
