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

// Outlives its TcpSocket while asio operations hold it; `owner` is cleared when the session ends, and every
// handler checks it first, so a cancelled or late operation never reaches the socket.
struct TcpSocket::Session : std::enable_shared_from_this<TcpSocket::Session> {
    explicit Session(asio::io_context& io) : socket(io), resolver(io) {}

    void detach();
    void connectTo(std::vector<asio::ip::tcp::endpoint> endpoints);
    void startRead();
    void queueWrite(std::vector<std::uint8_t> bytes);
    void writeNext();

    TcpSocket* owner = nullptr;
    asio::ip::tcp::socket socket;
    asio::ip::tcp::resolver resolver;
    std::deque<std::vector<std::uint8_t>> writes;
    std::size_t pendingBytes = 0;
    bool writing = false;
    std::array<std::uint8_t, 65536> readBuffer{};
};

} // namespace kv::platform
