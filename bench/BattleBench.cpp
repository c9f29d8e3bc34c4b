// A 500-step battle record: decoding it from the wire, building it from its configuration form, and the
// member and action lists preparation assembles for it.
#include <benchmark/benchmark.h>

#include <rapidjson/document.h>

#include "battle/playback/BattleRecord.h"
#include "bench/support/AllocationCounter.h"
#include "bench/support/Targets.h"
#include "net/ByteArrayEx.h"
#include "net/messages/hero/BattleConfigForm.h"
#include "server/features/BattleResolver.h"

namespace kv {
namespace {

// The world's resolver with enough fighters and rounds to write about 500 steps.
rapidjson::Document longBattle()
{
    world::BattleSetup setup;
    setup.battleID = "bench";
    // The length comes from lopsided numbers: a monster's 1500 hit points are 37.5 times a hero's
    // attack, while a hero's 200000 are 20,000 times a monster's.
    setup.maxRounds = 200;
    for (int i = 0; i < 3; ++i) {
        world::BattleFighter hero;
        hero.id = "h" + std::to_string(i);
        hero.name = "Hero";
        hero.roleType = i == 0 ? 0 : 1;
        hero.maxHp = 200000;
        hero.attack = 40;
        hero.seat = i;
        setup.left.push_back(hero);
    }
    for (int wave = 0; wave < 3; ++wave) {
        std::vector<world::BattleFighter> monsters;
        for (int i = 0; i < 3; ++i) {
            world::BattleFighter m;
            // Wave and seat are both single digits, so ids stay unique: m12 is the third monster
            // of the second wave.
            m.id = "m" + std::to_string(wave) + std::to_string(i);
            m.name = "Monster";
            m.roleType = 2;
            m.roleId = "slime";
            m.maxHp = 1500;
            m.attack = 10;
            m.seat = i;
            monsters.push_back(m);
        }
        setup.waves.push_back(monsters);
    }
    // The resolver's result is a temporary that lives until battleConfigOf has returned, so the
    // form must be made in this same expression.
    return net::messages::battleConfigOf(*world::resolveBattle(setup));
}

void BM_DecodeLongRecord(benchmark::State& state)
{
    rapidjson::Document config = longBattle();
    // The record is built and encoded once, ahead of the loop, so only decoding is measured.
    auto record = battle::BattleRecord::createFromConfig(config, nullptr);
    const net::ByteArrayEx bytes = record->toBytes();
    const std::vector<std::uint8_t> wire(bytes.bytes().begin(), bytes.bytes().end());
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        // Each pass needs its own reader over the same bytes. It is made before the counter is
        // read, so its allocations are left out, though its time is still measured.
        net::ByteArrayEx in(wire);
        const std::uint64_t before = bench::allocationCount();
        // Created inside the counted span, so whatever the message allocates on construction
        // counts towards the record.
        net::messages::PlayBattleNotify decoded;
        decoded.fromBytes(in);
        allocations += bench::allocationCount() - before;
        benchmark::DoNotOptimize(decoded.battleInfo.size());
    }
    // Taken from the source record, to show how long the decoded battle really was.
    state.counters["steps"] = static_cast<double>(record->battleInfo.size());
    state.counters["allocs_per_record"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    bench::atMost(state, "cpu_time", bench::Kind::Time, 2000);
}
BENCHMARK(BM_DecodeLongRecord)->Unit(benchmark::kMicrosecond);

void BM_CreateLongRecordFromConfig(benchmark::State& state)
{
    // Resolving the battle is setup; the loop reads this one document again on every pass.
    rapidjson::Document config = longBattle();
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = bench::allocationCount();
        // The record is released at the end of each pass, after the counter is read but within the
        // timed part, so the time includes tearing it down.
        auto record = battle::BattleRecord::createFromConfig(config, nullptr);
        allocations += bench::allocationCount() - before;
        benchmark::DoNotOptimize(record.get());
    }
    state.counters["allocs_per_record"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    bench::atMost(state, "cpu_time", bench::Kind::Time, 2000);
}
BENCHMARK(BM_CreateLongRecordFromConfig)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace kv
