#include "platform/stage/NativeApplication.h"

namespace kv::platform {
namespace {
NativeApplication* sCurrent = nullptr;
std::uint64_t sLastSerial = 0;
} // namespace

NativeApplication::NativeApplication(std::string platformCode)
    : m_platform(std::move(platformCode))
    , m_serial(++sLastSerial)
{
    sCurrent = this;
}

NativeApplication::~NativeApplication()
{
    if (sCurrent == this)
        sCurrent = nullptr;
}

NativeApplication* NativeApplication::current() { return sCurrent; }

void NativeApplication::activate()
{
    m_active = true;
    onActivate.emit();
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
