#pragma once

#include <cstdint>
#include <span>

// The allocation counter's record of where allocations come from, between AllocationCounter.cpp, which records
// inside operator new, and AllocationStacks.cpp, which prints the record when the program ends.
namespace kv::bench {

constexpr int kMaxStacks = 256;
constexpr int kMaxDepth = 32;

struct AllocationStack {
    void* frames[kMaxDepth];
    int depth;
    std::uint64_t hits;
};

// Records the first `limit` distinct stacks from here on (none: 0 stops recording; those kept stay).
void recordAllocationStacks(int limit);
// Stops recording; the stacks kept, and how many allocations came from stacks past the limit.
std::uint64_t recordedAllocationStacks(std::span<const AllocationStack>& stacks);

} // namespace kv::bench
