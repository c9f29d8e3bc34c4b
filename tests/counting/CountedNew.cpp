#include "tests/counting/CountedNew.h"

#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <new>

namespace kv::test {

std::atomic<bool> gCounting{false};
std::atomic<std::int64_t> gAllocations{0};

} // namespace kv::test

namespace {

using NewFunction = void* (*)(std::size_t);
using DeleteFunction = void (*)(void*);

template <class F>
F next(const char* symbol)
{
    static_assert(sizeof(F) == sizeof(void*));
    void* found = dlsym(RTLD_NEXT, symbol);
    if (!found)
        std::abort();
    F result;
    std::memcpy(&result, &found, sizeof result);
    return result;
}

using AlignedNewFunction = void* (*)(std::size_t, std::align_val_t);
using NothrowNewFunction = void* (*)(std::size_t, const std::nothrow_t&);
using AlignedDeleteFunction = void (*)(void*, std::align_val_t);

void count()
{
    if (kv::test::gCounting.load(std::memory_order_relaxed))
        kv::test::gAllocations.fetch_add(1, std::memory_order_relaxed);
}

// Each form forwards to the next definition of the same form, cached at the first call.
template <class F, class... Args>
auto forward(const char* symbol, F& cached, Args... args)
{
    if (!cached)
        cached = next<F>(symbol);
    return cached(args...);
}

NewFunction gNew = nullptr;
NewFunction gNewArray = nullptr;
NothrowNewFunction gNothrowNew = nullptr;
NothrowNewFunction gNothrowNewArray = nullptr;
AlignedNewFunction gAlignedNew = nullptr;
AlignedNewFunction gAlignedNewArray = nullptr;
DeleteFunction gDelete = nullptr;
DeleteFunction gDeleteArray = nullptr;
AlignedDeleteFunction gAlignedDelete = nullptr;
AlignedDeleteFunction gAlignedDeleteArray = nullptr;

} // namespace

// Every form is replaced, the nothrow and aligned ones too: a sanitizer runtime linked into the program (clang
// links it statically) would otherwise allocate those forms itself, and a block it made would reach the plain
// delete here, which hands it to another allocator's free.
void* operator new(std::size_t size)
{
    count();
    return forward("_Znwm", gNew, size);
}
void* operator new[](std::size_t size)
{
    count();
    return forward("_Znam", gNewArray, size);
}
void* operator new(std::size_t size, const std::nothrow_t& tag) noexcept
{
    count();
    return forward("_ZnwmRKSt9nothrow_t", gNothrowNew, size, tag);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept
{
    count();
    return forward("_ZnamRKSt9nothrow_t", gNothrowNewArray, size, tag);
}
void* operator new(std::size_t size, std::align_val_t align)
{
    count();
    return forward("_ZnwmSt11align_val_t", gAlignedNew, size, align);
}
void* operator new[](std::size_t size, std::align_val_t align)
{
    count();
    return forward("_ZnamSt11align_val_t", gAlignedNewArray, size, align);
}
void operator delete(void* p) noexcept { forward("_ZdlPv", gDelete, p); }
void operator delete[](void* p) noexcept { forward("_ZdaPv", gDeleteArray, p); }
void operator delete(void* p, std::size_t) noexcept { forward("_ZdlPv", gDelete, p); }
void operator delete[](void* p, std::size_t) noexcept { forward("_ZdaPv", gDeleteArray, p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { forward("_ZdlPv", gDelete, p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { forward("_ZdaPv", gDeleteArray, p); }
void operator delete(void* p, std::align_val_t align) noexcept
{
    forward("_ZdlPvSt11align_val_t", gAlignedDelete, p, align);
}
void operator delete[](void* p, std::align_val_t align) noexcept
{
    forward("_ZdaPvSt11align_val_t", gAlignedDeleteArray, p, align);
}
void operator delete(void* p, std::size_t, std::align_val_t align) noexcept
{
    forward("_ZdlPvSt11align_val_t", gAlignedDelete, p, align);
}
void operator delete[](void* p, std::size_t, std::align_val_t align) noexcept
{
    forward("_ZdaPvSt11align_val_t", gAlignedDeleteArray, p, align);
}
