#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/EventLoop.h"
#include "platform/tcp/TcpListener.h"
#include "platform/tcp/TcpSocket.h"

namespace kv::test {

// A game server on an ephemeral 127.0.0.1 port for loopback tests. It serves one client at a time (a new
// connection replaces the old one), records what arrives, sends scripted bytes, and can drop, refuse or delay.
// Its timers run on the test's loop, so delays follow the manual clock. Destruction stops everything.
//
// Framing is a seam: with setFraming() the received bytes are cut into frames by the splitter (the codec's
// length rule) and handed to onFrame one by one; a scripted reply can be sent from there.
class LoopbackGameServer {
public:
    using Bytes = std::vector<std::uint8_t>;
    // Given the bytes buffered so far, the length of the first complete frame, or 0 when it is incomplete.
    using FrameSplitter = std::function<std::size_t(std::span<const std::uint8_t>)>;

    explicit LoopbackGameServer(platform::EventLoop& loop);
    ~LoopbackGameServer();
    LoopbackGameServer(const LoopbackGameServer&) = delete;
    LoopbackGameServer& operator=(const LoopbackGameServer&) = delete;

    // Listens on a free port of 127.0.0.1; false on failure.
    bool start();
    // Stops listening, drops the client and cancels every pending timer.
    void stop();
    std::int32_t port() const { return m_port; }

    // While paused, connection attempts to the port are refused by the system (nothing listens); the same
    // port is listened on again by resume().
    void pauseListening();
    bool resumeListening();
    // Accept each connection and close it at once.
    void setCloseOnAccept(bool close) { m_closeOnAccept = close; }

    bool hasClient() const { return m_client != nullptr; }
    // Connections accepted so far, including refused-by-closing ones.
    int acceptedCount() const { return m_acceptedCount; }
    // Sends at once (false without a client).
    bool send(std::span<const std::uint8_t> bytes);
    // Sends the bytes in pieces of 1..maxChunk bytes, each a separate write, sizes from `seed`.
    bool sendChunked(std::span<const std::uint8_t> bytes, std::size_t maxChunk, std::uint32_t seed);
    // Closes the client's connection (the client sees a close).
    void drop();
    // Runs fn after delayMs on the loop's clock, unless the server stops first.
    void after(platform::TimeMs delayMs, std::function<void()> fn);
    void sendLater(platform::TimeMs delayMs, Bytes bytes);

    // Everything received from the current client and the frames cut from it.
    const Bytes& received() const { return m_received; }
    void setFraming(FrameSplitter splitter, std::function<void(std::span<const std::uint8_t>)> onFrame);

    std::function<void()> onClientConnected;
    std::function<void()> onClientClosed;

private:
    void accept(std::unique_ptr<platform::TcpSocket> socket);
    void received(std::span<const std::uint8_t> bytes);
    void cutFrames();

    platform::EventLoop& m_loop;
    platform::TcpListener m_listener;
    std::unique_ptr<platform::TcpSocket> m_client;
    std::int32_t m_port = 0;
    bool m_closeOnAccept = false;
    int m_acceptedCount = 0;
    Bytes m_received;
    std::size_t m_framed = 0;
    FrameSplitter m_splitter;
    std::function<void(std::span<const std::uint8_t>)> m_onFrame;
    std::vector<platform::TimerId> m_timers;
    // Tells timer callbacks whether the server still lives.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace kv::test
