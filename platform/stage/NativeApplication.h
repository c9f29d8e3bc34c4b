#pragma once

#include <cstdint>
#include <string>

#include "platform/stage/Signal.h"

namespace kv::platform {

// The running application as the platform sees it: its activation state and the platform code ("LNX", "WIN",
// "MAC", "AND", "IOS"). Only a program that runs as an application installs one; without it nothing is
// monitored and the application counts as always active.
class NativeApplication {
public:
    explicit NativeApplication(std::string platformCode = "LNX");
    ~NativeApplication();
    NativeApplication(const NativeApplication&) = delete;
    NativeApplication& operator=(const NativeApplication&) = delete;

    // The installed application, or null.
    static NativeApplication* current();

    const std::string& platformCode() const { return m_platform; }
    // Different for every application made in the process (never 0), so a new one at an old one's address is
    // still told apart.
    std::uint64_t serial() const { return m_serial; }
    bool active() const { return m_active; }
    // Raised by the backend (or a test).
    void activate();
    void deactivate();
    // The application goes to the background for good (the platform may end it); deactivation comes first.
    void suspend();

    Signal<> onActivate;
    Signal<> onDeactivate;
    Signal<> onSuspend;

private:
    std::string m_platform;
    std::uint64_t m_serial;
    bool m_active = true;
};

} // namespace kv::platform
