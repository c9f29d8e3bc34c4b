#pragma once

#include <cstddef>
#include <cstdint>

// Counts heap allocations of the whole program (a replaced global operator new). Include it in exactly one
// source file of a benchmark program, and read allocationCount() around the code under test.
//
// With KV_ALLOC_STACKS=N in the environment, the first N distinct call stacks that allocate while tracing is on
// (traceAllocations(true) around the measured code) are kept with how often each allocated, and printed with
// their functions and lines on stderr when the program ends: where a count above zero comes from.
namespace kv::bench {
std::uint64_t allocationCount();
void traceAllocations(bool on);
} // namespace kv::bench
