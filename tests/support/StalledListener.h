#pragma once

#include <cstdint>

namespace kv::test {

// A loopback socket that listens with a backlog of one and never accepts: once one handshake fills its queue,
// the kernel drops further ones, so later connection attempts hang until their time-out. Closed on destruction.
class StalledListener {
public:
    StalledListener();
    ~StalledListener();
    StalledListener(const StalledListener&) = delete;
    StalledListener& operator=(const StalledListener&) = delete;

    // False when the socket could not be set up (port() is then 0).
    bool ok() const { return m_port != 0; }
    std::uint16_t port() const { return m_port; }

private:
    int m_fd = -1;
    std::uint16_t m_port = 0;
};

} // namespace kv::test
