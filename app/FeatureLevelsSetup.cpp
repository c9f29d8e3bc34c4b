/*
 * Answers each opening-level question by asking the model at that moment, so a level that changes
 * later needs no update here.
 */
#include "app/FeatureLevelsSetup.h"

#include "game/arena/ArenaManager.h"
#include "items/soul/PlayerSoul.h"
#include "world/hero_challenge/HeroChallengeManager.h"

namespace kv::app {

// m_gates is declared last and takes *this, so the three references are already bound when it is
// built.
FeatureLevelsSetup::FeatureLevelsSetup(const world::HeroChallengeManager& hero, const items::PlayerSoul& soul,
                                       const game::ArenaManager& arena)
    : m_hero(hero)
    , m_soul(soul)
    , m_arena(arena)
{
}

std::int32_t FeatureLevelsSetup::heroOpenLevel() const { return m_hero.getHeroOpenLevel(); }

std::int32_t FeatureLevelsSetup::soulOpenLevel() const { return m_soul.openLevel(); }

std::int32_t FeatureLevelsSetup::arenaOpenLevel() const { return m_arena.getOpenLevel(); }

} // namespace kv::app
