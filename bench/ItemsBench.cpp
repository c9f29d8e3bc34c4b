/*
 * Measures the time and heap allocations of taking in bag notifications, from serialized bytes to
 * the updated bag model. Each benchmark first builds and encodes its messages, then replays them
 * against one bag that keeps its state between iterations. One sends the whole bag in each
 * message, the other sends a stream of single-cell changes. After each message the bag's
 * invariants are checked with the clock stopped. The item registry is shared static state, so both
 * benchmarks clear it when they finish.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "game/item/BagModel.h"
#include "game/item/GameItemManager.h"
#include "net/ByteArrayEx.h"
#include "net/messages/bag/playerBag.h"
#include "net/messages/records/items.h"
#include "net/messages/records/playerBag.h"

namespace {

using namespace kv;
using namespace kv::net::messages;

// The id depends on the index alone, while code and count move with the round, so a later round
// changes the same item in place. Index 30 in round 1 is "item30" with "code7" (31 % 24) and a
// count of 32.
std::shared_ptr<BagItemInfo> cell(std::uint32_t index, std::uint32_t round)
{
    auto entry = std::make_shared<BagItemInfo>();
    entry->bagIndex = index;
    entry->itemInfo = std::make_shared<GameItemInfo>();
    entry->itemInfo->itemId = "item" + std::to_string(index);
    entry->itemInfo->itemCode = "code" + std::to_string((index + round) % 24);
    entry->itemInfo->itemCount = 1 + (index + round) % 200;
    entry->itemInfo->growth = 0;
    return entry;
}

net::ByteArrayEx bytesOf(const PlayerBagItemCheckNotify& notify) { return notify.toBytes(); }

// Decodes one notification as the client does, hands it to the registry, then to the bag model.
void apply(const net::ByteArrayEx& bytes, game::BagModel& bag)
{
    // Decoding moves the read position, so it works on a copy rewound to the start and the encoded
    // message can be replayed.
    net::ByteArrayEx body = bytes;
    body.setPosition(0);
    auto notify = std::make_shared<PlayerBagItemCheckNotify>();
    notify->fromBytes(body);
    game::GameItemManager::onBagItemCheck(*notify);
    benchmark::DoNotOptimize(bag.apply(*notify));
}

// Callers run this after adding up the message's allocations, so the check enters neither the time
// nor the allocation figure. A non-empty string describes the broken invariant and becomes the
// benchmark's error.
void checked(benchmark::State& state, const game::BagModel& bag)
{
    state.PauseTiming();
    if (const std::string broken = bag.checkInvariants(); !broken.empty())
        state.SkipWithError(broken.c_str());
    state.ResumeTiming();
}

void BM_WholeBag96(benchmark::State& state)
{
    std::vector<net::ByteArrayEx> rounds;
    // Eight rounds shift every code by one each time, so consecutive messages differ: index 5 goes
    // from code5 to code12, then back to code5.
    for (std::uint32_t round = 0; round < 8; ++round) {
        PlayerBagItemCheckNotify notify;
        notify.bagIndex = game::BagModel::PLAYER_MAIN_BAG;
        for (std::uint32_t i = 0; i < game::BagModel::BAG_SIZE; ++i)
            notify.items.push_back(cell(i, round));
        rounds.push_back(bytesOf(notify));
    }
    game::BagModel bag;
    bag.setEnabledBagCount(game::BagModel::BAG_SIZE);
    std::uint64_t allocations = 0;
    std::size_t n = 0;
    for (auto _ : state) {
        const std::uint64_t before = bench::allocationCount();
        apply(rounds[n++ % rounds.size()], bag);
        allocations += bench::allocationCount() - before;
        checked(state, bag);
    }
    state.counters["allocs_per_msg"] = benchmark::Counter(static_cast<double>(allocations) / state.iterations());
    game::GameItemManager::clearAll();
}
BENCHMARK(BM_WholeBag96)->Unit(benchmark::kMicrosecond);

void BM_OneCellTimes1000(benchmark::State& state)
{
    std::vector<net::ByteArrayEx> stream;
    for (std::uint32_t i = 0; i < 1000; ++i) {
        PlayerBagItemCheckNotify notify;
        notify.bagIndex = game::BagModel::PLAYER_MAIN_BAG;
        // The round rises every seven messages, so an index comes back with other contents.
        // Message 15 is in round 2 and carries code17 with a count of 18.
        notify.items.push_back(cell(i % game::BagModel::BAG_SIZE, i / 7));
        stream.push_back(bytesOf(notify));
    }
    game::BagModel bag;
    bag.setEnabledBagCount(40);
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        for (const auto& bytes : stream) {
            const std::uint64_t before = bench::allocationCount();
            apply(bytes, bag);
            allocations += bench::allocationCount() - before;
            checked(state, bag);
        }
    }
    // One iteration replays 1000 messages, hence the extra factor; the reported time stays that of
    // the whole stream.
    state.counters["allocs_per_msg"] =
        benchmark::Counter(static_cast<double>(allocations) / (1000.0 * static_cast<double>(state.iterations())));
    game::GameItemManager::clearAll();
}
BENCHMARK(BM_OneCellTimes1000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
