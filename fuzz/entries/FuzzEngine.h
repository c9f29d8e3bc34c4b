#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "battle/BattleServices.h"
#include "battle/config/BattleTables.h"
#include "game/RunContext.h"
#include "platform/EventLoop.h"
#include "platform/stage/NativeStage.h"

namespace kv::fuzz {

// The engine of one input, as the client runs it headless: a 1024 x 768 stage on a recording GPU context and the
// manual clock, a resource manager that serves only what is added to it (one battle map, "mapConfig/m00.inf"),
// the named jugglers, the demo's monsters and a fixed random source. Torn down in reverse, so the next input
// starts clean.
struct FuzzEngine {
    FuzzEngine();
    ~FuzzEngine();
    FuzzEngine(const FuzzEngine&) = delete;
    FuzzEngine& operator=(const FuzzEngine&) = delete;

    platform::ManualLoop loop;
    platform::NativeStage stage;
    // The run's game context (an in-memory user record), dropped with the rest of the run's state.
    std::optional<game::RunContext> context{std::in_place};
    // The battle layer's way in, made before the battle's instances that fill it.
    std::optional<battle::BattleServices> battle{std::in_place};
    // The run's battle tables (the demo's monsters), dropped with the rest of the run's state.
    std::optional<battle::BattleTables> tables{std::in_place};
};

// Adds a loaded text resource to the engine's resource manager.
void addFuzzText(const std::string& id, std::string_view text);

} // namespace kv::fuzz
