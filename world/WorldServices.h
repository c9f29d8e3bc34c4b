#pragma once

#include "base/RunSlot.h"
#include "world/EliteChoice.h"

namespace kv::world {

class ExpeditionManager;
class HeroChallengeManager;

// The world layer of one run: the one way in for the layer's class-wide calls (HeroChallengeManager::current(),
// ExpeditionManager::current()). The instances sit in its slots for their lifetime; their owners are the
// run's setups (or a test). What the screens chose for others to read is its own. app::GameSession makes one
// per run, before any of the instances.
class WorldServices {
public:
    WorldServices();
    ~WorldServices();
    WorldServices(const WorldServices&) = delete;
    WorldServices& operator=(const WorldServices&) = delete;

    static WorldServices* current();

    base::RunSlot<HeroChallengeManager> heroChallenge;
    base::RunSlot<ExpeditionManager> expedition;

    EliteChoice& eliteChoice() { return m_eliteChoice; }

private:
    EliteChoice m_eliteChoice;
};

} // namespace kv::world
