/*
 * Switches the recording of allocation stacks on and off for a benchmark and prints what was kept
 * when the program ends. The printout hangs on the destructor of a global object, so no benchmark
 * has to ask for it, and a run that kept no stacks prints nothing. The record itself is reached
 * only through recordAllocationStacks and recordedAllocationStacks.
 */
#include "bench/support/AllocationStacks.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "bench/support/Symbols.h"

namespace kv::bench {
namespace {

// The printout runs after main, when allocating is harmless again.
struct StackPrinter {
    ~StackPrinter()
    {
        std::span<const AllocationStack> stacks;
        // This call also stops recording, so the allocations made below for sorting and naming
        // stay out of the record.
        const std::uint64_t unrecorded = recordedAllocationStacks(stacks);
        if (stacks.empty())
            return;
        std::vector<void*> frames;
        for (const AllocationStack& stack : stacks)
            frames.insert(frames.end(), stack.frames, stack.frames + stack.depth);
        // All frames are resolved in one call; one address can yield several lines.
        std::map<void*, std::vector<std::string>> names = symbolize(frames);
        std::vector<const AllocationStack*> order;
        for (const AllocationStack& stack : stacks)
            order.push_back(&stack);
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
};
StackPrinter g_printer;

} // namespace

void traceAllocations(bool on)
{
    // The environment is read at the first call only; changing it later has no effect.
    static const int limit = [] {
        const char* wanted = std::getenv("KV_ALLOC_STACKS");
        return wanted ? std::atoi(wanted) : 0;
    }();
    recordAllocationStacks(on ? limit : 0);
}

} // namespace kv::bench
