// 10,000 expansions of a typical plot line per run: the player's name twice, a player and a system variable.
// Counters: "ns/expansion" and "allocs/expansion".
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/support/AllocationCounter.h"
#include "bench/support/Targets.h"
#include "game/RunContext.h"
#include "game/misc/CharManager.h"
#include "game/player/DynamicVarStore.h"
#include "game/player/DynamicVars.h"
#include "game/player/LocalPlayer.h"
#include "game/player/LocalPlayerManager.h"
#include "net/messages/login/player.h"
#include "net/messages/records/player.h"

namespace {

using namespace kv;

void ExpandPlotLine(benchmark::State& state)
{
    kv::game::RunContext runContext;
    game::DynamicVarStore vars;
    game::LocalPlayer player;
    // The name comes in through the same message handler that takes an enter-world answer, not by
    // setting the player's fields directly.
    auto answer = std::make_shared<net::messages::EnterWorldAnswer>();
    answer->playerInfo = std::make_shared<net::messages::LocalPlayerInfo>();
    answer->playerInfo->playerName = "Alice";
    answer->playerInfo->playerId = "100007";
    game::LocalPlayerManager::onPlayerEnterWorld(*answer);
    net::KeyedMap<std::int32_t> ints;
    ints.set("chapter", 3);
    net::KeyedMap<std::string> strs;
    strs.set("guild", "Dawn Riders");
    // Gives the guild and chapter placeholders in the line below their values.
    game::DynamicVarManager::playerVar().setVarsByCmd({}, ints, strs);
    const std::string line = "%playerName%, the %playerStringVar,guild% await you at the gate. Chapter "
                             "%playerIntVar,chapter% begins, %PlayerName%; the server day is %sysIntVar,day%.";
    constexpr int kExpansions = 10000;
    std::int64_t expansions = 0;
    // Read after the set-up, so building the player, the variables and the line is not counted.
    const std::uint64_t before = bench::allocationCount();
    for (auto _ : state) {
        // One iteration is 10,000 expansions, so a reported time of 1 ms means 100 ns for each.
        for (int i = 0; i < kExpansions; ++i)
            benchmark::DoNotOptimize(game::CharManager::getSwitchString(line));
        expansions += kExpansions;
    }
    state.counters["ns/expansion"] = bench::nanosecondsPer(static_cast<double>(expansions));
    // The lower bound of 1 keeps the division valid if no iteration ran.
    state.counters["allocs/expansion"] = static_cast<double>(bench::allocationCount() - before) /
                                         static_cast<double>(std::max<std::int64_t>(expansions, 1));
    // The player info is held behind static calls, so it is cleared before the locals it was set
    // up with go away.
    game::LocalPlayerManager::clearLocalPlayerInfo();
}
BENCHMARK(ExpandPlotLine)->Unit(benchmark::kMillisecond);

} // namespace

// Defines main, so this file cannot be linked into one program with another that does the same.
BENCHMARK_MAIN();
