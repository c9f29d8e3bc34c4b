#include "game/debug/DebugBuild.h"

namespace kv::game {

bool debugTools()
{
    // Defined for this file alone by the build (every configuration but Release and MinSizeRel).
#ifdef KV_DEBUG_TOOLS
    return true;
#else
    return false;
#endif
}

} // namespace kv::game
