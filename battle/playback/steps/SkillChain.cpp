/*
 * Resets what a chain of skill steps leaves behind: pending calls, time pace, numbers on screen
 * and counters.
 */
#include "battle/playback/steps/SkillChain.h"

#include "battle/roles/HeapNumberEffect.h"
#include "engine/core/JugglerManager.h"

namespace kv::battle {

void SkillChain::stop()
{
    liveToken = std::make_shared<int>(0);
    if (engine::JugglerManager::controlTimeMultipleValue() != 1 || engine::JugglerManager::controlTimeMS() != 0)
        engine::JugglerManager::controlTimeMultiple(1, 1);
    if (heapTotle)
        heapTotle->dispose();
    heapTotle.reset();
    if (ShownNumbers* table = HeapNumberEffect::shown()) {
        // The numbers leave the shared table before being disposed, so a dispose that edits the
        // table cannot disturb this loop.
        ShownNumbers shown = std::move(*table);
        table->clear();
        for (auto& [id, number] : shown)
            number->dispose();
    }
    heapTotleDamage = 0;
    isJunction = false;
    skillContNum = 0;
    oldSkillCode.clear();
}

} // namespace kv::battle
