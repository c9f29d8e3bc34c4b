#pragma once

#include <cstdint>

#include "game/misc/CheckLevelManager.h"

namespace kv::game {
class ArenaManager;
}
namespace kv::items {
class PlayerSoul;
}
namespace kv::world {
class HeroChallengeManager;
}

namespace kv::app {

// The opening levels the hero challenge, soul and arena models decide, for the run's level gates: made once the
// three features are and dropped before them.
class FeatureLevelsSetup final : public game::FeatureOpenLevels {
public:
    FeatureLevelsSetup(const world::HeroChallengeManager& hero, const items::PlayerSoul& soul,
                       const game::ArenaManager& arena);

    std::int32_t heroOpenLevel() const override;
    std::int32_t soulOpenLevel() const override;
    std::int32_t arenaOpenLevel() const override;

private:
    const world::HeroChallengeManager& m_hero;
    const items::PlayerSoul& m_soul;
    const game::ArenaManager& m_arena;
    game::LevelGates m_gates{*this};
};

} // namespace kv::app
