#pragma once

#include <atomic>
#include <cstdint>

// Allocations made while counting is on, for tests that show a path allocates nothing once warm. The test
// program that compiles tests/counting/CountedNew.cpp has operator new and delete replaced by forwarders to
// the next definitions (the sanitizer's or the standard library's), so that memory allocated by code that
// bound to those before us (the GPU driver's compiler, say) is still released by its own kind of delete.
namespace kv::test {

extern std::atomic<bool> gCounting;
extern std::atomic<std::int64_t> gAllocations;

} // namespace kv::test
