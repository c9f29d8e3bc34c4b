/*
 * Finds the icon services through the current window system at each call, keeping no copy, so
 * callers get null when there is no window system or it holds no such service.
 */
#include "ui/icon/IconServices.h"

#include "ui/WindowSystem.h"

namespace kv::ui {

IconTables* IconTables::current()
{
    const WindowSystem* windows = WindowSystem::current();
    return windows ? windows->iconTables.get() : nullptr;
}

IconPlayer* IconPlayer::current()
{
    const WindowSystem* windows = WindowSystem::current();
    return windows ? windows->iconPlayer.get() : nullptr;
}

IconRoutes* IconRoutes::current()
{
    const WindowSystem* windows = WindowSystem::current();
    return windows ? windows->iconRoutes.get() : nullptr;
}

IconRoutes* IconRoutes::offering(Route route)
{
    IconRoutes* routes = current();
    return routes && routes->offers(route) ? routes : nullptr;
}

} // namespace kv::ui
