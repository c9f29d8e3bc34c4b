#include "base/HeapTrim.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <vector>

namespace kv::base {
namespace {

[[maybe_unused]] double residentMiB() // not asked under the sanitizers
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0);
}

// Blocks freed between others still in use stay resident until trimmed; trimmed, they go, and what is in use
// stays.
TEST(HeapTrim, GivesBackFreedPagesBetweenLiveBlocks)
{
#if defined(KV_ADDRESS_SANITIZER) || !defined(__GLIBC__)
    GTEST_SKIP() << "the sanitizer's allocator keeps its own pages";
#else
    // Below the allocator's mapping threshold; every other one is freed, so no freed block can join the top
    // of the heap, which the allocator gives back by itself.
    constexpr std::size_t kBlock = 32 << 10;
    constexpr int kBlocks = 2048; // 64 MiB, 32 of them freed
    std::vector<char*> blocks;
    for (int i = 0; i < kBlocks; ++i) {
        blocks.push_back(static_cast<char*>(std::malloc(kBlock)));
        ASSERT_NE(blocks.back(), nullptr);
        for (std::size_t b = 0; b < kBlock; b += 512)
            blocks.back()[b] = static_cast<char>(i);
    }
    for (int i = 0; i < kBlocks; i += 2)
        std::free(blocks[i]);
    const double freed = residentMiB();
    EXPECT_TRUE(trimHeap());
    const double trimmed = residentMiB();
    EXPECT_GT(freed - trimmed, 24.0) << freed << " MiB before, " << trimmed << " after";
    for (int i = 1; i < kBlocks; i += 2) {
        EXPECT_EQ(blocks[i][kBlock - 512], static_cast<char>(i));
        std::free(blocks[i]);
    }
#endif
}

} // namespace
} // namespace kv::base
