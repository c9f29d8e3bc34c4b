#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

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
    // The code's first three letters: "AND" of "AND 12,0".
    const std::string& platformFamily() const { return m_family; }
    // Different for every application made in the process (never 0), so a new one at an old one's address is
    // still told apart.
    std::uint64_t serial() const { return m_serial; }
    bool active() const { return m_active; }
    // The input mode (NativeStage::multitouchInput): touch points reported as touches, else as the mouse.
    bool multitouchInput() const { return m_multitouchInput; }
    void setMultitouchInput(bool value) { m_multitouchInput = value; }
    // Runs `call` at once while active, else at the next activation, after its listeners, in the order kept.
    void whenActive(std::function<void()> call);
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
    std::string m_family;
    std::vector<std::function<void()>> m_whenActive;
    std::uint64_t m_serial;
    bool m_active = true;
    bool m_multitouchInput = false;
};

} // namespace kv::platform
