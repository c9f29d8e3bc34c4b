/*
 * Runs a TCP connection as a series of sessions, each a shared object that pending asio operations
 * keep alive after the socket has let go of it. connect() installs a session and resolves the host
 * if needed; the session's completion handlers then call back into the handle functions, which
 * drop events whose session is no longer m_session. The two sides are linked by m_session one way
 * and the raw m_owner the other, and endSession() cuts both. Outgoing bytes pass through a queue
 * in the session that sends one buffer at a time.
 */
#include "platform/tcp/TcpSocket.h"

#include "platform/tcp/TcpSocketInternal.h"

namespace kv::platform {

TcpSocket::TcpSocket(EventLoop& loop)
    : m_loop(loop)
    , m_connectTimer(loop)
{
}

TcpSocket::~TcpSocket() { endSession(); }

void TcpSocket::startSession(std::shared_ptr<Session> session)
{
    // Ending the old session also leaves m_state at Closed, so a caller sets the new state after
    // this returns, as connect() does.
    endSession();
    session->m_owner = this;
    m_session = std::move(session);
}

void TcpSocket::endSession()
{
    m_connectTimer.stop();
    m_state = State::Closed;
    // m_session is emptied before detach() runs, while the local pointer keeps the session alive.
    // A second call finds null and changes nothing, so the destructor may follow close().
    if (auto session = std::exchange(m_session, nullptr))
        session->detach();
}

void TcpSocket::connect(const std::string& host, std::int32_t port, TimeMs timeoutMs)
{
    auto session = std::make_shared<Session>(m_loop.io());
    startSession(session);
    m_state = State::Connecting;
    // Started before resolving, so one time-out covers both the lookup and the connection attempt.
    // The captured session tells a late expiry for a replaced session from one for the current
    // session.
    m_connectTimer.startOnce(timeoutMs, [this, session] {
        if (m_session == session)
            handleError(session, "connect: timed out");
    });

    // Checked before the narrowing cast below, which would wrap: 65536 would become port 0.
    if (port < 0 || port > 65535) {
        // Reported from the loop like every other failure, never from inside connect().
        m_loop.post([session] {
            if (session->m_owner)
                session->m_owner->handleError(session, "connect: invalid port");
        });
        return;
    }
    const auto portNumber = static_cast<std::uint16_t>(port);
    std::error_code parseError;
    // A numeric address parses here and skips the resolver; any other host gives parseError and is
    // looked up by name.
    const asio::ip::address address = asio::ip::make_address(host, parseError);
    if (!parseError) {
        session->connectTo({asio::ip::tcp::endpoint(address, portNumber)});
        return;
    }
    session->m_resolver.async_resolve(
        host, std::to_string(portNumber),
        [session](const std::error_code& error, asio::ip::tcp::resolver::results_type results) {
            if (!session->m_owner)
                return;
            if (error)
                return session->m_owner->handleError(session, "resolve: " + error.message());
            std::vector<asio::ip::tcp::endpoint> endpoints;
            for (const auto& entry : results)
                endpoints.push_back(entry.endpoint());
            session->connectTo(std::move(endpoints));
        });
}

bool TcpSocket::write(std::span<const std::uint8_t> bytes)
{
    // The bytes are copied because the asynchronous write may finish after the caller's buffer is
    // gone.
    return write(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

bool TcpSocket::write(std::vector<std::uint8_t> bytes)
{
    if (m_state != State::Connected || !m_session)
        return false;
    // Succeeds without adding an entry to the queue.
    if (bytes.empty())
        return true;
    m_session->queueWrite(std::move(bytes));
    return true;
}

void TcpSocket::close() { endSession(); }

void TcpSocket::closeAfterWrites()
{
    // A buffer stays in m_writes until its write completes, so an empty queue means nothing is in
    // flight and the session can end at once.
    if (m_state != State::Connected || !m_session || m_session->m_writes.empty())
        return endSession();
    m_connectTimer.stop();
    m_state = State::Closed;
    std::exchange(m_session, nullptr)->drain();
}

std::size_t TcpSocket::pendingWriteBytes() const { return m_session ? m_session->m_pendingBytes : 0; }

std::int32_t TcpSocket::localPort() const
{
    std::error_code error;
    if (!m_session)
        return 0;
    // The error_code overload reports failure instead of throwing, for example while the socket is
    // not open yet.
    const auto endpoint = m_session->m_socket.local_endpoint(error);
    return error ? 0 : endpoint.port();
}

std::int32_t TcpSocket::remotePort() const
{
    std::error_code error;
    if (!m_session)
        return 0;
    const auto endpoint = m_session->m_socket.remote_endpoint(error);
    return error ? 0 : endpoint.port();
}

std::string TcpSocket::remoteAddress() const
{
    std::error_code error;
    if (!m_session)
        return {};
    const auto endpoint = m_session->m_socket.remote_endpoint(error);
    if (error)
        return {};
    asio::ip::address address = endpoint.address();
    // A v4 peer on a dual-stack socket is the same peer as on a v4 one.
    if (address.is_v6() && address.to_v6().is_v4_mapped())
        address = asio::ip::make_address_v4(asio::ip::v4_mapped, address.to_v6());
    return address.to_string();
}

void TcpSocket::handleConnected(const std::shared_ptr<Session>& session)
{
    if (m_session != session || m_state != State::Connecting)
        return;
    m_connectTimer.stop();
    m_state = State::Connected;
    std::error_code ignored;
    session->m_socket.set_option(asio::ip::tcp::no_delay(true), ignored);
    // Reading starts before the handler runs so that a handler which closes the socket cancels it.
    session->startRead();
    // The callback is copied because it may reassign onConnect or destroy this socket while it
    // runs. The other events do the same.
    if (auto fn = onConnect)
        m_loop.runTurn("tcp connect", fn);
}

void TcpSocket::handleData(const std::shared_ptr<Session>& session, std::span<const std::uint8_t> bytes)
{
    if (m_session != session)
        return;
    if (auto fn = onData)
        m_loop.runTurn("tcp read", [&] { fn(bytes); });
}

void TcpSocket::handleClosed(const std::shared_ptr<Session>& session)
{
    if (m_session != session)
        return;
    // The session ends before the callback runs, so the callback sees a closed socket and may call
    // connect() without its new session being torn down here.
    endSession();
    if (auto fn = onClose)
        m_loop.runTurn("tcp close", fn);
}

void TcpSocket::handleError(const std::shared_ptr<Session>& session, const std::string& detail)
{
    if (m_session != session)
        return;
    endSession();
    if (auto fn = onError)
        m_loop.runTurn("tcp error", [&] { fn(detail); });
}

// --- Session ---

void TcpSocket::Session::detach()
{
    m_owner = nullptr;
    m_draining = false;
    m_resolver.cancel();
    shutDown();
    m_writes.clear();
    m_pendingBytes = 0;
}

void TcpSocket::Session::drain()
{
    // No owner: reads and errors reach nobody; the write handlers keep the session alive until the queue is out.
    m_owner = nullptr;
    m_draining = true;
    // With a write in flight, its completion handler carries on with the queue; starting another
    // here would send the front buffer twice.
    if (!m_writing)
        writeNext();
}

void TcpSocket::Session::shutDown()
{
    std::error_code ignored;
    // Errors are ignored because the socket may be unopened or already disconnected, and it has to
    // be closed either way.
    m_socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    m_socket.close(ignored);
}

void TcpSocket::Session::connectTo(std::vector<asio::ip::tcp::endpoint> endpoints)
{
    auto self = shared_from_this();
    // Tries the endpoints in order until one accepts, so an error here means that none did.
    asio::async_connect(m_socket, endpoints, [self](const std::error_code& error, const asio::ip::tcp::endpoint&) {
        if (!self->m_owner)
            return;
        if (error)
            return self->m_owner->handleError(self, "connect: " + error.message());
        self->m_owner->handleConnected(self);
    });
}

void TcpSocket::Session::startRead()
{
    auto self = shared_from_this();
    m_socket.async_read_some(asio::buffer(m_readBuffer), [self](const std::error_code& error, std::size_t count) {
        if (!self->m_owner)
            return;
        // Data is delivered before the error is looked at, so bytes that arrive with an end of
        // stream are not lost.
        if (count > 0) {
            // The span points into m_readBuffer, which the next read overwrites, so a handler must
            // copy what it wants to keep.
            self->m_owner->handleData(self, std::span<const std::uint8_t>(self->m_readBuffer.data(), count));
            if (!self->m_owner)
                return; // closed or destroyed by the handler
        }
        if (error == asio::error::eof)
            return self->m_owner->handleClosed(self);
        if (error)
            return self->m_owner->handleError(self, "read: " + error.message());
        self->startRead();
    });
}

void TcpSocket::Session::queueWrite(std::vector<std::uint8_t> bytes)
{
    // Counts whole buffers until each is fully written: queueing 100 and then 50 bytes gives 150,
    // and 50 once the first completes.
    m_pendingBytes += bytes.size();
    m_writes.push_back(std::move(bytes));
    if (!m_writing)
        writeNext();
}

void TcpSocket::Session::writeNext()
{
    if (m_writes.empty()) {
        m_writing = false;
        if (m_draining) {
            m_draining = false;
            shutDown();
        }
        return;
    }
    m_writing = true;
    auto self = shared_from_this();
    // asio reads straight from the front buffer, so it stays in the deque until completion.
    // Appending to a deque does not move existing elements, so queueWrite() may run meanwhile.
    asio::async_write(m_socket, asio::buffer(m_writes.front()), [self](const std::error_code& error, std::size_t) {
        // A draining session has no owner to report to, so a failed write just drops the rest.
        // Past this check and the next, an error implies that m_owner is set.
        if (self->m_draining && error)
            return self->detach();
        if (!self->m_owner && !self->m_draining)
            return;
        if (error)
            return self->m_owner->handleError(self, "write: " + error.message());
        self->m_pendingBytes -= self->m_writes.front().size();
        self->m_writes.pop_front();
        self->writeNext();
    });
}

} // namespace kv::platform
