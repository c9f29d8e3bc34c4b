#include "hud/HudServices.h"

#include "base/Environment.h"

namespace kv::hud {

HudServices* HudServices::s_current = nullptr;

std::int64_t HudSources::clock() { return base::Environment::getTimer(); }

HudServices::HudServices(HudSources* sources)
    : m_sources(sources)
{
    s_current = this;
}

HudServices::~HudServices()
{
    if (s_current == this)
        s_current = nullptr;
}

} // namespace kv::hud
