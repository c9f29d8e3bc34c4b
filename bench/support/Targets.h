#pragma once

#include <string>

#include <benchmark/benchmark.h>

// A benchmark's target, read back by scripts/run-bench for its closing table. The limit travels as a counter
// named "target <kind><op> <counter>" beside the measured counter; "cpu_time" names the benchmark's own time
// column (in its time unit). Ratio and count targets fail `scripts/run-bench --check` when missed. Time targets
// are shown but never fail it: on a shared machine absolute times move with the neighbours' load, while a ratio
// against a peer timed in the same loop does not.
namespace kv::bench {

enum class Kind { Ratio, Count, Time };

namespace detail {
inline void target(benchmark::State& state, const std::string& counter, Kind kind, const char* op, double limit)
{
    const char* name = kind == Kind::Ratio ? "ratio" : kind == Kind::Count ? "count" : "time";
    state.counters["target " + std::string(name) + op + " " + counter] = limit;
}
} // namespace detail

inline void atMost(benchmark::State& state, const std::string& counter, Kind kind, double limit)
{
    detail::target(state, counter, kind, "<=", limit);
}

inline void atLeast(benchmark::State& state, const std::string& counter, Kind kind, double limit)
{
    detail::target(state, counter, kind, ">=", limit);
}

// Records the measured figure as well.
inline void atMost(benchmark::State& state, const std::string& counter, Kind kind, double limit, double measured)
{
    state.counters[counter] = measured;
    atMost(state, counter, kind, limit);
}

// A counter of CPU nanoseconds per item over the whole run.
inline benchmark::Counter nanosecondsPer(double items)
{
    return benchmark::Counter(items * 1e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

} // namespace kv::bench
