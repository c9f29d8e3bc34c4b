/*
 * Hands an effect code to the engine's screens, looking up engine, screens and container in turn
 * and stopping quietly at the first null.
 */
#include "engine/skill/SkillBattleHooks.h"

#include "engine/basic/KvEng.h"

namespace kv::engine {

void SkillBattleHooks::showOtherEffect(std::string_view effCode)
{
    const KvEng* engine = KvEng::current();
    ISkillScreens* screens = engine ? engine->skillScreens() : nullptr;
    if (!screens)
        return;
    if (scene::DisplayObjectContainer* showAt = screens->pointOtherEffect())
        screens->showUIEffect(effCode, *showAt);
}

} // namespace kv::engine
