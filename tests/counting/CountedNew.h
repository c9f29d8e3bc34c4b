#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <new>

// The program's allocator, watched: one library for the tests that show a path allocates nothing once warm and
// for the benchmarks that count allocations (bench/support/AllocationCounter.h) or follow the live heap
// (bench/support/LiveHeap.h). A program that links it has operator new and delete replaced by forwarders to the
// next definitions (the sanitizer's or the standard library's), so that memory allocated by code that bound to
// those before us (the GPU driver's compiler, say) is still released by its own kind of delete.
namespace kv::test {

constexpr int kMaxStacks = 256;
constexpr int kMaxDepth = 32;

struct AllocationStack {
    void* frames[kMaxDepth];
    int depth;
    std::uint64_t hits;
};

// The live heap's records; LiveHeap.cpp, which follows malloc, defines them.
struct LiveBlock;
struct LiveStack;

// Everything the watched allocator keeps. One for the process, as the allocator is: it has no per-run meaning,
// and it must be there before the first allocation (constant-initialised) and after the last.
struct HeapCounters {
    // operator new calls: `allocations` while `counting` is on (tests set both), `total` since the start.
    std::atomic<bool> counting{false};
    std::atomic<std::int64_t> allocations{0};
    std::atomic<std::uint64_t> total{0};

    // Each replaced form forwards to the next definition of the same form, looked up at its first call.
    struct Forwards {
        void* (*newPlain)(std::size_t) = nullptr;
        void* (*newArray)(std::size_t) = nullptr;
        void* (*nothrowNew)(std::size_t, const std::nothrow_t&) = nullptr;
        void* (*nothrowNewArray)(std::size_t, const std::nothrow_t&) = nullptr;
        void* (*alignedNew)(std::size_t, std::align_val_t) = nullptr;
        void* (*alignedNewArray)(std::size_t, std::align_val_t) = nullptr;
        void (*deletePlain)(void*) = nullptr;
        void (*deleteArray)(void*) = nullptr;
        void (*alignedDelete)(void*, std::align_val_t) = nullptr;
        void (*alignedDeleteArray)(void*, std::align_val_t) = nullptr;
    } forwards;

    // The call stacks that called operator new while traced, in fixed storage: recording runs inside operator
    // new, where nothing may allocate.
    struct Stacks {
        AllocationStack kept[kMaxStacks] = {};
        int count = 0;
        int limit = 0;
        std::uint64_t unrecorded = 0;
        std::mutex mutex;
        std::atomic<bool> tracing{false};
    } stacks;

    // The live heap's tables (mmap'd when KV_LIVE_HEAP asks for them): the recorder runs inside malloc.
    struct Live {
        LiveBlock* blocks = nullptr;
        LiveStack* stacks = nullptr;
        std::uint32_t* stackIndex = nullptr; // slot -> stack number + 1
        std::size_t blockCount = 0;
        std::size_t stackCount = 0;
        std::uint64_t dropped = 0; // bytes not followed, the tables being full
        std::mutex mutex;
        bool on = false;
    } live;

    // The largest block handed out while watched (watchLargestBlock()).
    std::atomic<std::size_t> largestBlock{0};
};

// Each thread's guards against the recorders recording themselves, and its live-heap sampling interval.
struct HeapThread {
    bool inStackRecorder = false;
    bool inLiveHeap = false;
    std::int64_t untilSample = 16384;
    std::uint32_t jitter = 0x9e3779b9u;
};

extern HeapCounters gHeap;
extern thread_local HeapThread tHeap;

// Follows the largest single block malloc and operator new hand out, until stopLargestBlock() returns it. Only
// the address sanitizer's allocator lets every malloc be watched: elsewhere stopLargestBlock() returns 0.
void watchLargestBlock();
std::size_t stopLargestBlock();

} // namespace kv::test
