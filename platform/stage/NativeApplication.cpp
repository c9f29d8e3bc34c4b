#include "platform/stage/NativeApplication.h"

namespace kv::platform {
namespace {
// The applications of the process: the one installed, and the serials handed out, which never repeat in it.
struct Applications {
    NativeApplication* current = nullptr;
    std::uint64_t lastSerial = 0;
};
Applications sApplications;
} // namespace

NativeApplication::NativeApplication(std::string platformCode)
    : m_platform(std::move(platformCode))
    , m_family(m_platform.substr(0, 3))
    , m_serial(++sApplications.lastSerial)
{
    sApplications.current = this;
}

NativeApplication::~NativeApplication()
{
    if (sApplications.current == this)
        sApplications.current = nullptr;
}

NativeApplication* NativeApplication::current() { return sApplications.current; }

void NativeApplication::activate()
{
    m_active = true;
    onActivate.emit();
    // A kept call may keep another (or a listener deactivate again): those wait for the activation after.
    auto calls = std::move(m_whenActive);
    m_whenActive.clear();
    for (std::size_t i = 0; i < calls.size(); ++i) {
        if (!m_active) {
            m_whenActive.insert(m_whenActive.begin(), std::make_move_iterator(calls.begin() + i),
                                std::make_move_iterator(calls.end()));
            return;
        }
        calls[i]();
    }
}

void NativeApplication::whenActive(std::function<void()> call)
{
    if (m_active)
        call();
    else
        m_whenActive.push_back(std::move(call));
}

void NativeApplication::deactivate()
{
    m_active = false;
    onDeactivate.emit();
}

void NativeApplication::suspend()
{
    if (m_active)
        deactivate();
    onSuspend.emit();
}

} // namespace kv::platform
