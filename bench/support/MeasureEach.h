#pragma once

#include <cstdint>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"

namespace kv::bench {

// Runs `run` once per iteration and reports, per run, the microseconds ("us_per_<unit>") and the allocations
// ("allocations_per_<unit>").
template <class F>
void measureEach(benchmark::State& state, const std::string& unit, F&& run)
{
    std::uint64_t allocations = 0;
    std::int64_t count = 0;
    for (auto _ : state) {
        const std::uint64_t before = allocationCount();
        run();
        allocations += allocationCount() - before;
        ++count;
    }
    state.counters["us_per_" + unit] = benchmark::Counter(static_cast<double>(count) * 1e-6,
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocations_per_" + unit] = static_cast<double>(allocations) / static_cast<double>(count);
}

} // namespace kv::bench
