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

void* countedNew(std::size_t size, const char* symbol, NewFunction& cached)
{
    if (kv::test::gCounting.load(std::memory_order_relaxed))
        kv::test::gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (!cached)
        cached = next<NewFunction>(symbol);
    return cached(size);
}

void forwardDelete(void* p, const char* symbol, DeleteFunction& cached)
{
    if (!cached)
        cached = next<DeleteFunction>(symbol);
    cached(p);
}

NewFunction gNew = nullptr;
NewFunction gNewArray = nullptr;
DeleteFunction gDelete = nullptr;
DeleteFunction gDeleteArray = nullptr;

} // namespace

void* operator new(std::size_t size) { return countedNew(size, "_Znwm", gNew); }
void* operator new[](std::size_t size) { return countedNew(size, "_Znam", gNewArray); }
void operator delete(void* p) noexcept { forwardDelete(p, "_ZdlPv", gDelete); }
void operator delete[](void* p) noexcept { forwardDelete(p, "_ZdaPv", gDeleteArray); }
void operator delete(void* p, std::size_t) noexcept { forwardDelete(p, "_ZdlPv", gDelete); }
void operator delete[](void* p, std::size_t) noexcept { forwardDelete(p, "_ZdaPv", gDeleteArray); }
