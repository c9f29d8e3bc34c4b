#pragma once
// The hero challenge, soul and arena opening levels for one test, as the run's level gates ask them: made with
// the test, each 0 (open) until the test sets it, and dropped with it.

#include <cstdint>

#include "game/misc/CheckLevelManager.h"

namespace kv::game::test {

class TestOpenLevels final : public FeatureOpenLevels {
public:
    std::int32_t heroOpenLevel() const override { return hero; }
    std::int32_t soulOpenLevel() const override { return soul; }
    std::int32_t arenaOpenLevel() const override { return arena; }

    std::int32_t hero = 0;
    std::int32_t soul = 0;
    std::int32_t arena = 0;

private:
    LevelGates m_gates{*this};
};

} // namespace kv::game::test
