/*
 * Waits for SIGINT and SIGTERM on the event loop's io_context and passes the signal's number to
 * the callback. One asynchronous wait covers one signal, so the handler starts the next wait once
 * the callback has returned.
 */
#include "platform/Signals.h"

#include <csignal>

#include <asio.hpp>

#include "platform/EventLoop.h"

namespace kv::platform {

struct TerminationSignals::Impl : std::enable_shared_from_this<Impl> {
    Impl(asio::io_context& io, std::function<void(int)> fn)
        : m_signals(io, SIGINT, SIGTERM)
        , m_onSignal(std::move(fn))
    {
    }

    void wait()
    {
        // The handler holds the state: a cancelled wait still runs its handler after the watcher is gone.
        m_signals.async_wait([self = shared_from_this()](const std::error_code& error, int number) {
            // Cancelling arrives here as an error; returning without a new wait ends the chain and
            // lets go of the state.
            if (error)
                return;
            self->m_onSignal(number);
            self->wait();
        });
    }

    asio::signal_set m_signals;
    std::function<void(int)> m_onSignal;
};

TerminationSignals::TerminationSignals(EventLoop& loop, std::function<void(int)> onSignal)
    : m_impl(std::make_shared<Impl>(loop.io(), std::move(onSignal)))
{
    // Called after make_shared, not in Impl's constructor: shared_from_this needs an owner to
    // exist already.
    m_impl->wait();
}

TerminationSignals::~TerminationSignals()
{
    std::error_code ignored;
    m_impl->m_signals.cancel(ignored);
}

} // namespace kv::platform
