#pragma once

// Private to platform/tcp: the asio side of one TcpSocket session. Only .cpp files include it, so asio stays
// out of the public headers.

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include <asio.hpp>

#include "platform/tcp/TcpSocket.h"

namespace kv::platform {

// Outlives its TcpSocket while asio operations hold it; `m_owner` is cleared when the session ends, and every
// handler checks it first, so a cancelled or late operation never reaches the socket.
struct TcpSocket::Session : std::enable_shared_from_this<TcpSocket::Session> {
    explicit Session(asio::io_context& io)
        : m_socket(io)
        , m_resolver(io)
    {
    }

    void detach();
    // Detached from its socket, it writes what is queued and then shuts the connection down.
    void drain();
    void shutDown();
    void connectTo(std::vector<asio::ip::tcp::endpoint> endpoints);
    void startRead();
    void queueWrite(std::vector<std::uint8_t> bytes);
    void writeNext();

    TcpSocket* m_owner = nullptr;
    asio::ip::tcp::socket m_socket;
    asio::ip::tcp::resolver m_resolver;
    std::deque<std::vector<std::uint8_t>> m_writes;
    std::size_t m_pendingBytes = 0;
    bool m_writing = false;
    bool m_draining = false;
    std::array<std::uint8_t, 65536> m_readBuffer{};
};

} // namespace kv::platform
