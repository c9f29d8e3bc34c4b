/*
 * Runs one asynchronous accept at a time and hands each connection to onAccept as a connected
 * socket. The acceptor lives in a shared State that the pending accept keeps alive, while its
 * m_owner pointer tells the completion handler whether the listener still wants the result.
 * Success starts the next accept directly; failure leaves that to the retry timer.
 */
#include "platform/tcp/TcpListener.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/tcp/TcpSocketInternal.h"

namespace kv::platform {

// Must be owned by a shared_ptr before acceptNext() runs, because shared_from_this() needs one.
// m_owner is a plain pointer that close() clears, so it has to be checked again after any call
// that can run user code.
struct TcpListener::State : std::enable_shared_from_this<TcpListener::State> {
    explicit State(asio::io_context& io)
        : m_acceptor(io)
        , m_next(io)
    {
    }

    void acceptNext()
    {
        auto self = shared_from_this();
        m_acceptor.async_accept(m_next, [self](const std::error_code& error) {
            // Comes before the error check: after close() the listener may be gone, and even an
            // accept that had already succeeded must be dropped.
            if (!self->m_owner)
                return;
            if (error == asio::error::operation_aborted)
                return;
            if (error) {
                self->m_owner->acceptFailed(error.message());
                return; // the retry timer accepts again
            }
            self->m_owner->accepted(self);
            if (!self->m_owner)
                return; // closed or destroyed by the handler
            self->acceptNext();
        });
    }

    TcpListener* m_owner = nullptr;
    asio::ip::tcp::acceptor m_acceptor;
    asio::ip::tcp::socket m_next;
};

TcpListener::TcpListener(EventLoop& loop)
    : m_loop(loop)
    , m_retry(loop)
{
}

TcpListener::~TcpListener() { close(); }

bool TcpListener::listen(const std::string& host, std::int32_t port, int backlog)
{
    // Listening again replaces the earlier listener, and a failed call leaves it closed with port
    // 0.
    close();
    m_error.clear();
    std::error_code error;
    // Only numeric addresses parse; a host name such as "localhost" is refused, with no lookup.
    const asio::ip::address address = asio::ip::make_address(host, error);
    if (error || port < 0 || port > 65535) {
        m_error = "listen: invalid address " + host + ":" + std::to_string(port);
        return false;
    }
    auto state = std::make_shared<State>(m_loop.io());
    const asio::ip::tcp::endpoint endpoint(address, static_cast<std::uint16_t>(port));
    state->m_acceptor.open(endpoint.protocol(), error);
    if (!error)
        state->m_acceptor.set_option(asio::ip::tcp::acceptor::reuse_address(true), error);
    if (!error)
        state->m_acceptor.bind(endpoint, error);
    if (!error)
        state->m_acceptor.listen(backlog, error);
    if (error) {
        m_error = "listen: " + error.message();
        return false;
    }
    // Read back from the acceptor, since a requested port 0 is replaced by the one the system
    // picked.
    m_port = state->m_acceptor.local_endpoint(error).port();
    state->m_owner = this;
    m_state = state;
    state->acceptNext();
    return true;
}

void TcpListener::close()
{
    m_retry.stop();
    m_retryMs = 0;
    m_failedAccepts = 0;
    m_unlogged = 0;
    if (auto state = std::exchange(m_state, nullptr)) {
        // Cleared before the acceptor closes, so that the cancelled accept finds no owner when its
        // handler runs later.
        state->m_owner = nullptr;
        std::error_code ignored;
        state->m_acceptor.close(ignored);
    }
    m_port = 0;
}

void TcpListener::acceptFailed(const std::string& message)
{
    // The delays run 10, 20, 40 and so on to 640, then stay at 1000, as 1280 is capped.
    m_retryMs = m_retryMs == 0 ? FIRST_RETRY_MS : std::min(m_retryMs * 2, MAX_RETRY_MS);
    ++m_unlogged;
    // The first failure of a run is logged at once. Later ones add up in m_unlogged, and the next
    // line reports them together, its own failure included.
    if (m_failedAccepts++ == 0 || m_loop.now() - m_loggedAt >= LOG_EVERY_MS) {
        logWarning("accept: " + message + " (" + std::to_string(m_unlogged) + " failed; retrying in " +
                   std::to_string(m_retryMs) + " ms)");
        m_unlogged = 0;
        m_loggedAt = m_loop.now();
    }
    m_retry.startOnce(m_retryMs, [this] {
        if (m_state)
            m_state->acceptNext();
    });
}

void TcpListener::accepted(const std::shared_ptr<State>& state)
{
    if (m_failedAccepts > 0) {
        logInfo("accept: accepting again after " + std::to_string(m_failedAccepts) + " failed attempts");
        m_failedAccepts = 0;
        m_unlogged = 0;
        m_retryMs = 0;
    }
    auto session = std::make_shared<TcpSocket::Session>(m_loop.io());
    session->m_socket = std::move(state->m_next);
    // The accepted connection has moved into the session, so the next accept gets a fresh,
    // unopened socket.
    state->m_next = asio::ip::tcp::socket(m_loop.io());
    auto socket = std::make_unique<TcpSocket>(m_loop);
    socket->startSession(session);
    socket->m_state = TcpSocket::State::Connected;
    std::error_code ignored;
    session->m_socket.set_option(asio::ip::tcp::no_delay(true), ignored);
    session->startRead();
    // The handler may destroy this listener or replace onAccept, so a copy of the function is
    // called and no member is touched after it returns. Without a handler, the new socket is
    // destroyed on return.
    if (auto fn = onAccept)
        m_loop.runTurn("tcp accept", [&] { fn(std::move(socket)); });
}

} // namespace kv::platform
