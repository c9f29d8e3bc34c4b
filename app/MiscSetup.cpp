/*
 * Answers four level questions by asking the hero, soul, arena and equipment models anew on each
 * call. Only references to those models are held, so they must outlive this object.
 */
#include "app/MiscSetup.h"

#include "game/arena/ArenaManager.h"
#include "items/equip/PlayerEquipmentManager.h"
#include "items/soul/SoulManager.h"
#include "world/hero_challenge/HeroChallengeManager.h"

namespace kv::app {

MiscSetup::MiscSetup(Models models)
    : m_models(models)
{
}

std::int32_t MiscSetup::heroOpenLevel() const { return m_models.hero.getHeroOpenLevel(); }

std::int32_t MiscSetup::soulOpenLevel() const { return m_models.soul.openLevel(); }

std::int32_t MiscSetup::arenaOpenLevel() const { return m_models.arena.getOpenLevel(); }

std::int32_t MiscSetup::allEquipLevel() const { return m_models.equipment.getAllEquipLv(); }

} // namespace kv::app
