#pragma once

#include <cstddef>
#include <cstdint>

// Counts heap allocations of the whole program (a replaced global operator new). Include it in exactly one
// source file of a benchmark program, and read allocationCount() around the code under test.
namespace kv::bench {
std::uint64_t allocationCount();
}
