/*
 * Plays the server end of a connection on the caller's event loop, for one client at a time.
 * Incoming bytes gather in m_received, and once a splitter is set they are cut into frames for the
 * handler, with m_framed marking how far that has come. Outgoing bytes go at once, in random
 * pieces or after a delay. Closing the listener and dropping the client are separate steps, so a
 * test can do either alone.
 */
#include "tests/support/LoopbackGameServer.h"

#include <algorithm>
#include <random>

namespace kv::test {

LoopbackGameServer::LoopbackGameServer(platform::EventLoop& loop)
    : m_loop(loop)
    , m_listener(loop)
{
    m_listener.onAccept = [this](std::unique_ptr<platform::TcpSocket> socket) { accept(std::move(socket)); };
}

LoopbackGameServer::~LoopbackGameServer()
{
    *m_alive = false;
    stop();
}

bool LoopbackGameServer::start()
{
    if (!m_listener.listen("127.0.0.1", 0))
        return false;
    m_port = m_listener.port();
    return true;
}

// Cancels delayed sends too, so nothing queued with after() reaches a later client.
void LoopbackGameServer::stop()
{
    m_listener.close();
    m_client.reset();
    for (platform::TimerId id : m_timers)
        m_loop.cancel(id);
    m_timers.clear();
}

// The current client stays connected, and m_port is kept so that resumeListening() can take the
// same port again.
void LoopbackGameServer::pauseListening() { m_listener.close(); }

bool LoopbackGameServer::resumeListening() { return m_listener.listen("127.0.0.1", m_port); }

void LoopbackGameServer::accept(std::unique_ptr<platform::TcpSocket> socket)
{
    ++m_acceptedCount;
    if (m_closeOnAccept)
        return; // the socket dies here, which closes it
    // A new client takes the place of the earlier one, and the buffer starts afresh so its frames
    // aren't cut from the old client's bytes.
    m_client = std::move(socket);
    m_received.clear();
    m_framed = 0;
    m_client->onData = [this](std::span<const std::uint8_t> bytes) { received(bytes); };
    auto closed = [this] {
        m_client.reset(); // a socket may be destroyed from inside its own handler
        if (onClientClosed)
            onClientClosed();
    };
    m_client->onClose = closed;
    m_client->onError = [closed](const std::string&) { closed(); };
    if (onClientConnected)
        onClientConnected();
}

bool LoopbackGameServer::send(std::span<const std::uint8_t> bytes) { return m_client && m_client->write(bytes); }

bool LoopbackGameServer::sendChunked(std::span<const std::uint8_t> bytes, std::size_t maxChunk, std::uint32_t seed)
{
    if (!m_client)
        return false;
    std::mt19937 random(seed);
    // Sizes run from 1 to maxChunk, with 0 treated as 1 so the loop always advances. The seed
    // makes a split repeatable.
    std::uniform_int_distribution<std::size_t> size(1, std::max<std::size_t>(maxChunk, 1));
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t n = std::min(size(random), bytes.size() - at);
        m_client->write(bytes.subspan(at, n));
        at += n;
    }
    return true;
}

void LoopbackGameServer::drop() { m_client.reset(); }

void LoopbackGameServer::after(platform::TimeMs delayMs, std::function<void()> fn)
{
    m_timers.push_back(m_loop.setTimeout(delayMs, [alive = std::weak_ptr<bool>(m_alive), fn = std::move(fn)] {
        if (!alive.expired())
            fn();
    }));
}

void LoopbackGameServer::sendLater(platform::TimeMs delayMs, Bytes bytes)
{
    after(delayMs, [this, bytes = std::move(bytes)] { send(bytes); });
}

void LoopbackGameServer::setFraming(FrameSplitter splitter, std::function<void(std::span<const std::uint8_t>)> onFrame)
{
    m_splitter = std::move(splitter);
    m_onFrame = std::move(onFrame);
    // Bytes that came before the splitter was set are framed now, without waiting for more.
    cutFrames();
}

void LoopbackGameServer::received(std::span<const std::uint8_t> bytes)
{
    m_received.insert(m_received.end(), bytes.begin(), bytes.end());
    cutFrames();
}

void LoopbackGameServer::cutFrames()
{
    if (!m_splitter)
        return;
    while (m_framed < m_received.size()) {
        const std::span<const std::uint8_t> rest(m_received.data() + m_framed, m_received.size() - m_framed);
        // A length of 0, or one beyond the bytes at hand, means the frame is incomplete. With 10
        // bytes and frames of 4, two are delivered and the last 2 wait.
        const std::size_t length = m_splitter(rest);
        if (length == 0 || length > rest.size())
            return;
        // Copy: the frame handler may drop the client, which clears the buffer.
        const Bytes frame(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(length));
        m_framed += length;
        if (m_onFrame)
            m_onFrame(frame);
        if (!m_client)
            return;
    }
}

} // namespace kv::test
