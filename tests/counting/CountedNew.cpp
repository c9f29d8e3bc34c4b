/*
 * Replaces the program's operator new and delete. Each new form counts the call, may record its
 * call stack, then forwards to the next definition of that form; the deletes just forward.
 * Addresses found by dlsym, the counters and the stack table live in gHeap, shared by all threads,
 * while tHeap holds each thread's own guard. Under the address sanitizer, allocator hooks also
 * track the largest block.
 */
#include "tests/counting/CountedNew.h"

#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#if defined(KV_ADDRESS_SANITIZER)
// From the sanitizer's allocator interface (GCC ships the runtime but not the header).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, std::size_t),
                                                         void (*)(const volatile void*));
#endif

namespace kv::test {

constinit HeapCounters gHeap;
thread_local HeapThread tHeap;

#if defined(KV_ADDRESS_SANITIZER)
namespace {
// Keeps a maximum without a lock. A failed exchange reloads `seen`: for a block of 300 over a
// stored 100, if another thread stores 500 first, `seen` becomes 500 and the loop ends.
void noteBlock(const volatile void*, std::size_t size)
{
    std::size_t seen = gHeap.largestBlock.load(std::memory_order_relaxed);
    while (size > seen && !gHeap.largestBlock.compare_exchange_weak(seen, size, std::memory_order_relaxed)) { }
}
void noteFree(const volatile void*) { }
} // namespace
#endif

void watchLargestBlock()
{
    // Zeroed before the hooks go in, so that a block they note is not wiped.
    gHeap.largestBlock = 0;
#if defined(KV_ADDRESS_SANITIZER)
    __sanitizer_install_malloc_and_free_hooks(noteBlock, noteFree);
#endif
}

std::size_t stopLargestBlock()
{
#if defined(KV_ADDRESS_SANITIZER)
    __sanitizer_install_malloc_and_free_hooks(nullptr, nullptr);
    return gHeap.largestBlock.load();
#else
    return 0;
#endif
}

} // namespace kv::test

namespace {

using kv::test::gHeap;
using kv::test::tHeap;

// RTLD_NEXT searches the objects loaded after this one, so the lookup cannot find the replacement
// itself, which would call itself forever.
template <class F>
F next(const char* symbol)
{
    static_assert(sizeof(F) == sizeof(void*));
    void* found = dlsym(RTLD_NEXT, symbol);
    // Throwing or composing a message could allocate and come straight back here.
    if (!found)
        std::abort();
    F result;
    std::memcpy(&result, &found, sizeof result);
    return result;
}

// `cached` refers to a slot in gHeap.forwards, so later calls cost one null check. The deduced
// return type lets the deletes, which return void, share it.
template <class F, class... Args>
auto forward(const char* symbol, F& cached, Args... args)
{
    if (!cached)
        cached = next<F>(symbol);
    return cached(args...);
}

constexpr int kSkipped = 2; // the recorder and operator new

// Must keep a frame of its own: inlined, it would make kSkipped drop a real caller.
[[gnu::noinline]] void recordStack()
{
    auto& stacks = gHeap.stacks;
    // backtrace() may allocate; the flag keeps such a nested operator new from recording and so
    // recursing.
    tHeap.inStackRecorder = true;
    void* frames[kv::test::kMaxDepth + kSkipped];
    const int got = backtrace(frames, kv::test::kMaxDepth + kSkipped);
    // With 10 frames got, depth is 8 and `top` is frames + 2; with 1 got, depth is 0 instead of
    // -1.
    const int depth = std::max(0, got - kSkipped);
    void** top = frames + (got - depth);
    {
        std::lock_guard lock(stacks.mutex);
        kv::test::AllocationStack* found = nullptr;
        for (int i = 0; i < stacks.count && !found; ++i)
            if (stacks.kept[i].depth == depth && std::memcmp(stacks.kept[i].frames, top, sizeof(void*) * depth) == 0)
                found = &stacks.kept[i];
        // Once `limit` is reached, known stacks still gain hits and new ones add to `unrecorded`.
        // `limit` must not exceed kMaxStacks, the size of `kept`.
        if (!found && stacks.count < stacks.limit) {
            found = &stacks.kept[stacks.count++];
            std::memcpy(found->frames, top, sizeof(void*) * depth);
            found->depth = depth;
        }
        if (found)
            ++found->hits;
        else
            ++stacks.unrecorded;
    }
    tHeap.inStackRecorder = false;
}

// Inlined into each operator new, so that a recorded stack starts at its caller.
[[gnu::always_inline]] inline void count()
{
    gHeap.total.fetch_add(1, std::memory_order_relaxed);
    if (gHeap.counting.load(std::memory_order_relaxed))
        gHeap.allocations.fetch_add(1, std::memory_order_relaxed);
    if (gHeap.stacks.tracing.load(std::memory_order_relaxed) && !tHeap.inStackRecorder)
        recordStack();
}

} // namespace

// Every form is replaced, the nothrow and aligned ones too: a sanitizer runtime linked into the program (clang
// links it statically) would otherwise allocate those forms itself, and a block it made would reach the plain
// delete here, which hands it to another allocator's free.
void* operator new(std::size_t size)
{
    count();
    // The mangled name and the slot must describe the same form: next() copies the address without
    // checking its signature.
    return forward("_Znwm", gHeap.forwards.newPlain, size);
}
void* operator new[](std::size_t size)
{
    count();
    return forward("_Znam", gHeap.forwards.newArray, size);
}
void* operator new(std::size_t size, const std::nothrow_t& tag) noexcept
{
    count();
    return forward("_ZnwmRKSt9nothrow_t", gHeap.forwards.nothrowNew, size, tag);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept
{
    count();
    return forward("_ZnamRKSt9nothrow_t", gHeap.forwards.nothrowNewArray, size, tag);
}
void* operator new(std::size_t size, std::align_val_t align)
{
    count();
    return forward("_ZnwmSt11align_val_t", gHeap.forwards.alignedNew, size, align);
}
void* operator new[](std::size_t size, std::align_val_t align)
{
    count();
    return forward("_ZnamSt11align_val_t", gHeap.forwards.alignedNewArray, size, align);
}
void operator delete(void* p) noexcept { forward("_ZdlPv", gHeap.forwards.deletePlain, p); }
void operator delete[](void* p) noexcept { forward("_ZdaPv", gHeap.forwards.deleteArray, p); }
// The sized and nothrow deletes drop their extra argument and share the plain form's slot.
void operator delete(void* p, std::size_t) noexcept { forward("_ZdlPv", gHeap.forwards.deletePlain, p); }
void operator delete[](void* p, std::size_t) noexcept { forward("_ZdaPv", gHeap.forwards.deleteArray, p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { forward("_ZdlPv", gHeap.forwards.deletePlain, p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { forward("_ZdaPv", gHeap.forwards.deleteArray, p); }
void operator delete(void* p, std::align_val_t align) noexcept
{
    forward("_ZdlPvSt11align_val_t", gHeap.forwards.alignedDelete, p, align);
}
void operator delete[](void* p, std::align_val_t align) noexcept
{
    forward("_ZdaPvSt11align_val_t", gHeap.forwards.alignedDeleteArray, p, align);
}
void operator delete(void* p, std::size_t, std::align_val_t align) noexcept
{
    forward("_ZdlPvSt11align_val_t", gHeap.forwards.alignedDelete, p, align);
}
void operator delete[](void* p, std::size_t, std::align_val_t align) noexcept
{
    forward("_ZdaPvSt11align_val_t", gHeap.forwards.alignedDeleteArray, p, align);
}
