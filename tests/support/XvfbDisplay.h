#pragma once

#include <string>
#include <sys/types.h>

namespace kv::tests {

// An X display for the windowed tests: the one DISPLAY names, else a private Xvfb started here and ended with
// this object. available() is false, with the reason, when neither can be had.
class XvfbDisplay {
public:
    XvfbDisplay();
    ~XvfbDisplay();
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    bool available() const { return m_reason.empty(); }
    const std::string& reason() const { return m_reason; }

private:
    pid_t m_server = -1;
    std::string m_reason;
};

} // namespace kv::tests
