#include "base/HeapTrim.h"

#include <cstdlib> // says whether the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace kv::base {
namespace {
// The process allocator's trims: as process-wide as the heap they give back.
std::uint64_t g_trims = 0;
} // namespace

std::uint64_t heapTrims() { return g_trims; }

bool trimHeap()
{
    ++g_trims;
#if defined(__GLIBC__)
    return malloc_trim(0) != 0;
#else
    return false;
#endif
}

} // namespace kv::base
