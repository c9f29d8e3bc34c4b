/*
 * Registers the HUD services as the current run's Hud layer for exactly their lifetime, which is
 * how the static calls find them, and supplies the default clock.
 */
#include "hud/HudServices.h"

#include "base/CurrentRun.h"
#include "base/Environment.h"

namespace kv::hud {

HudServices* HudServices::current() { return base::CurrentRun::get<HudServices>(base::RunLayer::Hud); }

std::int64_t HudSources::clock() { return base::Environment::getTimer(); }

HudServices::HudServices(HudSources* sources)
    : m_sources(sources)
{
    // Done in the body, when every member is initialised, because current() can hand the object
    // out from here on.
    base::CurrentRun::set(base::RunLayer::Hud, this);
}

HudServices::~HudServices() { base::CurrentRun::leave(base::RunLayer::Hud, this); }

} // namespace kv::hud
