#pragma once

#include <cstdint>

#include "app/FeatureSetup.h"
#include "game/misc/CharManager.h"
#include "game/misc/CheckLevelManager.h"

namespace kv::game {
class ArenaManager;
}
namespace kv::items {
class PlayerEquipmentManager;
class SoulManager;
} // namespace kv::items
namespace kv::world {
class HeroChallengeManager;
}

namespace kv::app {

// What the misc managers read of other features for the run: the opening levels the hero challenge, soul and
// arena models decide (the run's level gates) and the equipment worn (the text placeholders). Made once the
// features are and dropped before them.
class MiscSetup final : public FeatureSetup, public game::FeatureOpenLevels, public game::WornEquipment {
public:
    struct Models {
        const world::HeroChallengeManager& hero;
        const items::SoulManager& soul;
        const game::ArenaManager& arena;
        const items::PlayerEquipmentManager& equipment;
    };
    explicit MiscSetup(Models models);

    std::int32_t heroOpenLevel() const override;
    std::int32_t soulOpenLevel() const override;
    std::int32_t arenaOpenLevel() const override;
    std::int32_t allEquipLevel() const override;

private:
    Models m_models;
    game::LevelGates m_gates{*this};
    game::TemplateSources m_templates{*this};
};

} // namespace kv::app
