/*
 * Times three uses of the campaign model on one generated table: loading it, looking acts up in
 * it, and taking a friends notice without players. Each benchmark first calls bigTable, which
 * fills both the JSON document and a flat list of the act codes in table order, and then builds
 * its own run context and model outside the timed loop. The document is declared before the model
 * that is given its address, so it outlives the model. The look-up and friends benchmarks also add
 * up how far the allocation counter moves around the measured calls.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "bench/support/AllocationCounter.h"
#include "game/RunContext.h"
#include "game/map/ActMapManager.h"
#include "net/messages/map/actMap.h"

namespace {

using namespace kv;

// 8 areas of 10 level maps of 15 acts, each level map with an elite act.
rapidjson::Document bigTable(std::vector<std::string>& actCodes)
{
    // Every nested value is built with this document's own allocator, so the whole tree lives in
    // memory the document owns and moves out with it on return.
    rapidjson::Document table(rapidjson::kObjectType);
    auto& a = table.GetAllocator();
    rapidjson::Value areas(rapidjson::kArrayType);
    for (int ar = 0; ar < 8; ++ar) {
        rapidjson::Value area(rapidjson::kObjectType);
        // The code is a temporary string, so it is copied through the allocator; a value that only
        // pointed at it would dangle after this statement. The member names are literals and need
        // no copy.
        area.AddMember("areaCode", rapidjson::Value(("A" + std::to_string(ar)).c_str(), a), a);
        rapidjson::Value maps(rapidjson::kArrayType);
        for (int l = 0; l < 10; ++l) {
            const std::string lm = "L" + std::to_string(ar) + "-" + std::to_string(l);
            rapidjson::Value map(rapidjson::kObjectType);
            map.AddMember("levelMapCode", rapidjson::Value(lm.c_str(), a), a);
            rapidjson::Value elite(rapidjson::kObjectType);
            elite.AddMember("eliteActCode", rapidjson::Value(("E" + lm).c_str(), a), a);
            map.AddMember("eliteAct", elite, a);
            rapidjson::Value acts(rapidjson::kArrayType);
            for (int c = 0; c < 15; ++c) {
                // The codes go into the flat list in nesting order, so area 3, level map 2, act 4
                // is "aL3-2-4" at index 3 * 150 + 2 * 15 + 4 = 484.
                const std::string code = "a" + lm + "-" + std::to_string(c);
                actCodes.push_back(code);
                rapidjson::Value act(rapidjson::kObjectType);
                act.AddMember("actMapCode", rapidjson::Value(code.c_str(), a), a);
                // The position stops at 14, so the remainder is the position itself and each level
                // map holds the types 0 to 14 once.
                act.AddMember("actType", c % 16, a);
                act.AddMember("passExp", 10 * c, a);
                acts.PushBack(act, a);
            }
            // AddMember and PushBack move the value and leave the source null, which is why the
            // arrays and objects are declared anew inside their loops.
            map.AddMember("actMapList", acts, a);
            maps.PushBack(map, a);
        }
        area.AddMember("levelMapList", maps, a);
        areas.PushBack(area, a);
    }
    table.AddMember("worldMap", areas, a);
    rapidjson::Value friends(rapidjson::kObjectType);
    friends.AddMember("showNum", 10, a);
    table.AddMember("friendsSetting", friends, a);
    return table;
}

void BM_InitConfig8x10x15(benchmark::State& state)
{
    std::vector<std::string> codes;
    const rapidjson::Document table = bigTable(codes);
    kv::game::RunContext runContext;
    game::CampaignModel model({}, 1);
    for (auto _ : state) {
        // The same model is loaded on each pass, so from the second pass on the time is that of a
        // load over a config already there.
        model.initConfig(&table);
        benchmark::DoNotOptimize(model.config());
    }
    state.counters["acts"] = static_cast<double>(codes.size());
}
BENCHMARK(BM_InitConfig8x10x15)->Unit(benchmark::kMicrosecond);

// 10^5 look-ups of acts spread over the table: record, type, indexes and the open test.
void BM_Lookups100k(benchmark::State& state)
{
    std::vector<std::string> codes;
    const rapidjson::Document table = bigTable(codes);
    kv::game::RunContext runContext;
    game::CampaignModel model({}, 1);
    model.initConfig(&table);
    net::messages::ActMapInfoCheckNotify open;
    open.openAreaIndex = 4;
    open.openLevelMapIndex = 5;
    open.openActMapIndex = 6;
    // Code 600 is "aL4-0-0", the first act of the area numbered 4, as an area holds 150 acts.
    open.playerAtActMapCode = codes[600];
    model.onActMapInfo(open);
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = bench::allocationCount();
        std::int64_t sum = 0;
        for (int i = 0; i < 100000; ++i) {
            // 7919 shares no factor with the 1,200 codes, so 1,200 steps in a row visit each code
            // once in scattered order: i = 1 gives index 719, i = 2 gives 238. The largest
            // product, 99999 * 7919, still fits a 32-bit int.
            const std::string& code = codes[static_cast<std::size_t>(i * 7919) % codes.size()];
            sum += model.getActMapType(code) + model.getActMapIndex(code) + model.actMapIsOpened(code) +
                   (model.getLevelConfigByActMapCode(code) != nullptr);
        }
        allocations += bench::allocationCount() - before;
        benchmark::DoNotOptimize(sum);
    }
    state.counters["allocs_per_100k"] = benchmark::Counter(static_cast<double>(allocations) / state.iterations());
}
BENCHMARK(BM_Lookups100k)->Unit(benchmark::kMicrosecond);

// The walkers' list from a notice of no players: ten robots made and stored.
void BM_FriendsToppedUpWithTenRobots(benchmark::State& state)
{
    std::vector<std::string> codes;
    const rapidjson::Document table = bigTable(codes);
    kv::game::RunContext runContext;
    game::CampaignModel model({}, 1);
    model.initConfig(&table);
    net::messages::ActMapFriendsNotify notify;
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = bench::allocationCount();
        // The notice is never filled, so each pass asks for the full ten of the table's showNum
        // and not for a partial top-up.
        model.onActMapFriends(notify);
        allocations += bench::allocationCount() - before;
        benchmark::DoNotOptimize(model.actMapFriends().data());
    }
    state.counters["allocs_per_notice"] = benchmark::Counter(static_cast<double>(allocations) / state.iterations());
}
BENCHMARK(BM_FriendsToppedUpWithTenRobots)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
