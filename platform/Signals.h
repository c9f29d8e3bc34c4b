#pragma once

#include <functional>
#include <memory>

namespace kv::platform {

class EventLoop;

// Calls back on the loop thread when the process gets SIGINT or SIGTERM; stops listening when destroyed.
class TerminationSignals {
public:
    TerminationSignals(EventLoop& loop, std::function<void(int signal)> onSignal);
    ~TerminationSignals();
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

private:
    struct Impl;
    std::shared_ptr<Impl> m_impl;
};

} // namespace kv::platform
