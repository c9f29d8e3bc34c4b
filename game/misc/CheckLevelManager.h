#pragma once

#include <cstdint>

namespace kv::game {

// The features that open at a player level.
struct OpenLevelEem {
    static constexpr std::int32_t TASK = 0;
    static constexpr std::int32_t ADDSPEED = 1;
    static constexpr std::int32_t EQUIPLEVELUP = 2;
    static constexpr std::int32_t HERO = 3;
    static constexpr std::int32_t SROU = 4;
    static constexpr std::int32_t ARENA = 5;
    static constexpr std::int32_t GEM = 6;
    static constexpr std::int32_t ACTIVTIY = 7;
    static constexpr std::int32_t WEAPONEQUIP = 8;
    static constexpr std::int32_t WEAPONLEVELUP = 9;
    static constexpr std::int32_t MERANALYZE = 10;
    static constexpr std::int32_t MERCENARYCOPY = 11;
    static constexpr std::int32_t SHOPRANDOM = 12;
    static constexpr std::int32_t RANKING = 13;
    static constexpr std::int32_t EXPEDITION = 14;
};

// The opening levels the features of other folders decide (the hero challenge, the soul, the arena), asked at
// every check; `app/` answers from their models.
class FeatureOpenLevels {
public:
    virtual ~FeatureOpenLevels() = default;
    virtual std::int32_t heroOpenLevel() const = 0;
    virtual std::int32_t soulOpenLevel() const = 0;
    virtual std::int32_t arenaOpenLevel() const = 0;
};

// The run's level gates: what asks the features for their opening levels. The run makes it once the features
// exist and drops it before them; while it lives it fills its slot of the game context, current(), which
// CheckLevelManager asks.
class LevelGates {
public:
    explicit LevelGates(const FeatureOpenLevels& levels);
    ~LevelGates();
    LevelGates(const LevelGates&) = delete;
    LevelGates& operator=(const LevelGates&) = delete;

    static LevelGates* current();
    const FeatureOpenLevels& levels() const { return m_levels; }

private:
    const FeatureOpenLevels& m_levels;
};

// Whether a feature is open for the local player. The opening levels are read at every call: from the global
// number settings, or from the hero challenge, soul and arena features through the run's level gates (0, open,
// without them).
class CheckLevelManager {
public:
    static constexpr std::int32_t WEAPON_EQUIP_DEFAULT_LEVEL = 15;

    CheckLevelManager() = delete;

    // -1 when the feature is open for the local player, otherwise the level at which it opens. Without a local
    // player (outside the world) every gated feature answers its level.
    static std::int32_t checkCanOpen(std::int32_t type);
    static std::int32_t openLevel(std::int32_t type);
};

} // namespace kv::game
