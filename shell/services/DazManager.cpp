/*
 * Tests a key event for the GM console, a test that NDEBUG builds reduce to false.
 */
#include "shell/services/DazManager.h"

#include "shell/services/PlatformManager.h"

namespace kv::shell {

bool DazManager::isGmConsoleKey(const platform::NativeKey& e)
{
#ifdef NDEBUG
    (void)e;
    return false;
#else
    return !e.down && e.keyCode == GM_KEY && !PlatformManager::isPlatform();
#endif
}

} // namespace kv::shell
