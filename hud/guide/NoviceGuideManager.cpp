/*
 * Hands out the current guide's macro list, or a lasting empty one.
 */
#include "hud/guide/NoviceGuideManager.h"

namespace kv::hud {

const std::vector<std::string>& NoviceGuideManager::macrosRun()
{
    static const std::vector<std::string> kNone;
    return guide() ? guide()->macrosRun() : kNone;
}

} // namespace kv::hud
