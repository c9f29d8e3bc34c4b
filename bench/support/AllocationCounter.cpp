/*
 * Gives benchmarks the program's allocation count and, on request, a report of the call stacks
 * behind it. The counts and stacks live in gHeap, shared with the counting operator new; this code
 * switches the recording on and off and reads the result. The first traceAllocations call fixes
 * the limit from the environment and, if it is above zero, registers the printout for program
 * exit. Later calls only start or stop recording.
 */
#include "bench/support/AllocationCounter.h"

#include <execinfo.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "bench/support/Symbols.h"
#include "tests/counting/CountedNew.h"

namespace kv::bench {
namespace {

using test::AllocationStack;
using test::gHeap;

// Records the first `limit` distinct stacks from here on (none: 0 stops recording; those kept stay).
void recordAllocationStacks(int limit)
{
    if (limit > 0) {
        // The first backtrace loads the unwinder; that must not happen inside operator new.
        void* warm[4];
        // Must come before tracing is switched on below.
        backtrace(warm, 4);
    }
    {
        std::lock_guard lock(gHeap.stacks.mutex);
        // A negative limit becomes 0, one above kMaxStacks becomes kMaxStacks.
        gHeap.stacks.limit = std::clamp(limit, 0, test::kMaxStacks);
    }
    gHeap.stacks.tracing = gHeap.stacks.limit > 0;
}

// The printout runs after main, when allocating is harmless again.
void printAllocationStacks()
{
    // The vectors and names built below allocate too and must not add to the record being printed.
    gHeap.stacks.tracing = false;
    std::span<const AllocationStack> stacks;
    std::uint64_t unrecorded = 0;
    {
        std::lock_guard lock(gHeap.stacks.mutex);
        // A view into gHeap, not a copy.
        stacks = std::span<const AllocationStack>(gHeap.stacks.kept, static_cast<std::size_t>(gHeap.stacks.count));
        unrecorded = gHeap.stacks.unrecorded;
    }
    if (stacks.empty())
        return;
    std::vector<void*> frames;
    for (const AllocationStack& stack : stacks)
        frames.insert(frames.end(), stack.frames, stack.frames + stack.depth);
    std::map<void*, std::vector<std::string>> names = symbolize(frames);
    std::vector<const AllocationStack*> order;
    for (const AllocationStack& stack : stacks)
        order.push_back(&stack);
    // Most frequent first; stacks with equal hits keep the order they were recorded in.
    std::stable_sort(order.begin(), order.end(),
                     [](const AllocationStack* a, const AllocationStack* b) { return a->hits > b->hits; });
    std::fprintf(stderr, "[allocations] %zu stacks while traced, %llu allocations from stacks past them\n",
                 stacks.size(), static_cast<unsigned long long>(unrecorded));
    for (const AllocationStack* stack : order) {
        std::fprintf(stderr, "[allocations] %llu from:\n", static_cast<unsigned long long>(stack->hits));
        for (int f = 0; f < stack->depth; ++f)
            for (const std::string& frame : names[stack->frames[f]])
                std::fprintf(stderr, "[allocations]   %s\n", frame.c_str());
    }
}

} // namespace

// Relaxed is enough for a plain count: it orders no other memory.
std::uint64_t allocationCount() { return gHeap.total.load(std::memory_order_relaxed); }

void traceAllocations(bool on)
{
    // Runs once, so the printout is registered at most once; text that isn't a number counts as 0.
    static const int limit = [] {
        const char* wanted = std::getenv("KV_ALLOC_STACKS");
        const int n = wanted ? std::atoi(wanted) : 0;
        if (n > 0)
            std::atexit(printAllocationStacks);
        return n;
    }();
    recordAllocationStacks(on ? limit : 0);
}

} // namespace kv::bench
