#include "bench/support/AllocationCounter.h"

#include <execinfo.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>

#include "bench/support/AllocationStacks.h"

namespace {

std::atomic<std::uint64_t> g_allocations{0};

using kv::bench::AllocationStack;
using kv::bench::kMaxDepth;
using kv::bench::kMaxStacks;

// The stacks are kept in fixed storage: recording runs inside operator new, where nothing may allocate. The
// printout is AllocationStacks.cpp's, apart: the standard containers it uses must not see these operators inline.
constexpr int kSkipped = 2; // the recorder and operator new

AllocationStack g_stacks[kMaxStacks];
int g_stackCount = 0;
int g_stackLimit = 0;
std::uint64_t g_unrecorded = 0;
std::mutex g_stacksMutex;
std::atomic<bool> g_tracing{false};
thread_local bool t_inRecorder = false;

[[gnu::noinline]] void record()
{
    t_inRecorder = true;
    void* frames[kMaxDepth + kSkipped];
    const int got = backtrace(frames, kMaxDepth + kSkipped);
    const int depth = std::max(0, got - kSkipped);
    void** top = frames + (got - depth);
    {
        std::lock_guard lock(g_stacksMutex);
        AllocationStack* found = nullptr;
        for (int i = 0; i < g_stackCount && !found; ++i)
            if (g_stacks[i].depth == depth && std::memcmp(g_stacks[i].frames, top, sizeof(void*) * depth) == 0)
                found = &g_stacks[i];
        if (!found && g_stackCount < g_stackLimit) {
            found = &g_stacks[g_stackCount++];
            std::memcpy(found->frames, top, sizeof(void*) * depth);
            found->depth = depth;
        }
        if (found)
            ++found->hits;
        else
            ++g_unrecorded;
    }
    t_inRecorder = false;
}

} // namespace

std::uint64_t kv::bench::allocationCount() { return g_allocations.load(std::memory_order_relaxed); }

void kv::bench::recordAllocationStacks(int limit)
{
    if (limit > 0) {
        // The first backtrace loads the unwinder; that must not happen inside operator new.
        void* warm[4];
        backtrace(warm, 4);
    }
    {
        std::lock_guard lock(g_stacksMutex);
        g_stackLimit = std::clamp(limit, 0, kMaxStacks);
    }
    g_tracing = g_stackLimit > 0;
}

std::uint64_t kv::bench::recordedAllocationStacks(std::span<const AllocationStack>& stacks)
{
    g_tracing = false;
    std::lock_guard lock(g_stacksMutex);
    stacks = std::span<const AllocationStack>(g_stacks, static_cast<std::size_t>(g_stackCount));
    return g_unrecorded;
}

void* operator new(std::size_t size)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (g_tracing.load(std::memory_order_relaxed) && !t_inRecorder)
        record();
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
