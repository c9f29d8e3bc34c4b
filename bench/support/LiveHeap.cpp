/*
 * Replaces the program's malloc family with functions that forward to the C library and, when
 * following is on, record which call stack holds which live block. A constructor maps the tables
 * and switches following on before main. From then on new blocks pass through follow(), which
 * picks and weighs them, and freed or resized ones through unfollow(). Both change the tables
 * under one mutex, and a per-thread flag keeps the recorder's own allocations out. printLiveHeap()
 * copies the stacks under that mutex, then names, groups and sorts the copy with the lock
 * released.
 */
#include "bench/support/LiveHeap.h"

#include <errno.h>
#include <execinfo.h>
#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <type_traits>
#include <vector>

#include "bench/support/Symbols.h"
#include "tests/counting/CountedNew.h"

// The allocator's own entry points, which the replacements below forward to.
extern "C" {
// Called by these names because a plain malloc() in this program would come back to the
// replacement.
void* __libc_malloc(std::size_t size);
void __libc_free(void* p);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void* __libc_valloc(std::size_t size);
void* __libc_pvalloc(std::size_t size);
}

namespace {

constexpr std::size_t kWhole = 4096; // blocks of this size and over are all followed
constexpr std::int64_t kSample = 16384; // smaller ones: one in about this many bytes
constexpr int kDepth = 40;
// Holds only while follow() is called directly by the replaced function and is not inlined into
// it.
constexpr int kSkipped = 2; // the recorder and the replaced function
// Both slot counts must be powers of two, since the probes wrap with a mask.
constexpr std::size_t kBlockSlots = 1 << 17;
constexpr std::size_t kStackSlots = 1 << 15;
// Half the slots at most are used, so a probe of the index soon meets a free slot and ends.
constexpr std::size_t kMaxStacks = kStackSlots / 2;

} // namespace

struct kv::test::LiveBlock {
    std::uintptr_t address; // 0: a free slot
    // The block's size, or kSample for a small block picked by the sampler.
    std::uint64_t weight; // bytes this block stands for
    // Position in g_live.stacks, which stays valid because stacks are not removed.
    std::uint32_t stack;
};

struct kv::test::LiveStack {
    void* frames[kDepth];
    int depth;
    std::uint64_t hash;
    // The weights of the blocks still followed, so an estimate where small blocks are concerned.
    // It falls to 0 when they are freed, while the entry stays.
    std::int64_t liveBytes;
    std::int64_t liveBlocks;
};

namespace {

using Block = kv::test::LiveBlock;
using Stack = kv::test::LiveStack;

// Fixed tables from mmap (kv::test::gHeap.live): the recorder runs inside malloc, where nothing may allocate.
constexpr auto& g_live = kv::test::gHeap.live;
// A thread's first interval is the initial value of untilSample, which has to agree with the
// weight given to a sample.
static_assert(kSample == kv::test::HeapThread{}.untilSample);

// Drops the low four bits, which malloc's 16-byte alignment leaves at zero, then takes the top 17
// bits of the product: one of 131072 slots. Changing kBlockSlots means changing the shift of 47
// too.
std::size_t blockSlot(std::uintptr_t address)
{
    return static_cast<std::size_t>(((address >> 4) * 0x9E3779B97F4A7C15ull) >> 47) & (kBlockSlots - 1);
}

// Finds the stack in the table or adds it, by open addressing in stackIndex. Returns its position,
// or UINT32_MAX when the table is full; stacks already known are still found then. The caller
// holds g_live.mutex.
std::uint32_t stackFor(void* const* frames, int depth)
{
    std::uint64_t hash = 1469598103934665603ull;
    for (int i = 0; i < depth; ++i)
        hash = (hash ^ reinterpret_cast<std::uintptr_t>(frames[i])) * 1099511628211ull;
    for (std::size_t slot = hash & (kStackSlots - 1);; slot = (slot + 1) & (kStackSlots - 1)) {
        // The index keeps position + 1, so that the zero of a fresh page means a free slot.
        if (const std::uint32_t n = g_live.stackIndex[slot]) {
            const Stack& s = g_live.stacks[n - 1];
            // The hash is compared first as the cheap test; the frames decide, since two stacks
            // may share a hash.
            if (s.hash == hash && s.depth == depth && std::memcmp(s.frames, frames, sizeof(void*) * depth) == 0)
                return n - 1;
            continue;
        }
        if (g_live.stackCount >= kMaxStacks)
            return UINT32_MAX;
        Stack& s = g_live.stacks[g_live.stackCount];
        std::memcpy(s.frames, frames, sizeof(void*) * depth);
        s.depth = depth;
        s.hash = hash;
        g_live.stackIndex[slot] = static_cast<std::uint32_t>(++g_live.stackCount);
        return static_cast<std::uint32_t>(g_live.stackCount - 1);
    }
}

// Records a new block p of `size` bytes, or lets a small one pass uncounted. Must stay out of line
// for kSkipped to be right.
[[gnu::noinline, maybe_unused]] void follow(void* p, std::size_t size)
{
    std::uint64_t weight = size;
    if (size < kWhole) {
        // The countdown belongs to the thread, so blocks passed over cost no lock.
        kv::test::tHeap.untilSample -= static_cast<std::int64_t>(size);
        if (kv::test::tHeap.untilSample > 0)
            return;
        // The next interval is jittered so that a regular pattern of sizes is not always sampled at one site.
        kv::test::tHeap.jitter ^= kv::test::tHeap.jitter << 13;
        // This xorshift step maps zero to zero, so the jitter must start from another value to
        // vary at all.
        kv::test::tHeap.jitter ^= kv::test::tHeap.jitter >> 17;
        kv::test::tHeap.jitter ^= kv::test::tHeap.jitter << 5;
        // The next interval is 8192 to 24575 bytes, 16384 on average, which is why a sample weighs
        // kSample. Adding keeps the overshoot: with 2000 left, a block of 3000 gives -1000, and a
        // jitter remainder of 5000 makes it 8192 + 5000 - 1000 = 12192.
        kv::test::tHeap.untilSample += kSample / 2 + static_cast<std::int64_t>(kv::test::tHeap.jitter % kSample);
        weight = kSample;
    }
    // backtrace() may allocate; without the flag that would enter follow() again.
    kv::test::tHeap.inLiveHeap = true;
    void* frames[kDepth + kSkipped];
    const int got = backtrace(frames, kDepth + kSkipped);
    // With 42 frames found, 40 are kept, from the third on. With fewer than two the depth is 0,
    // and the block is counted under an empty stack.
    const int depth = std::max(0, got - kSkipped);
    {
        std::lock_guard lock(g_live.mutex);
        const std::uint32_t stack = stackFor(frames + (got - depth), depth);
        // The block table is filled to 98304 of its 131072 slots at most, which keeps probe runs
        // short and leaves the free slot that ends each of them. What does not fit is only summed
        // up.
        if (stack == UINT32_MAX || g_live.blockCount >= kBlockSlots * 3 / 4) {
            g_live.dropped += weight;
        } else {
            const auto address = reinterpret_cast<std::uintptr_t>(p);
            std::size_t slot = blockSlot(address);
            while (g_live.blocks[slot].address && g_live.blocks[slot].address != address)
                slot = (slot + 1) & (kBlockSlots - 1);
            if (g_live.blocks[slot].address) {
                // Freed where it could not be seen (inside the C library): the old record is gone.
                Stack& old = g_live.stacks[g_live.blocks[slot].stack];
                old.liveBytes -= static_cast<std::int64_t>(g_live.blocks[slot].weight);
                --old.liveBlocks;
            } else {
                ++g_live.blockCount;
            }
            g_live.blocks[slot] = Block{address, weight, stack};
            g_live.stacks[stack].liveBytes += static_cast<std::int64_t>(weight);
            ++g_live.stacks[stack].liveBlocks;
        }
    }
    kv::test::tHeap.inLiveHeap = false;
}

// Takes p's record out, if it has one; most small blocks were never sampled. Must run before the
// memory goes back to the C library: afterwards another thread could be given the same address,
// and its new record would be the one removed.
[[maybe_unused]] void unfollow(void* p)
{
    const auto address = reinterpret_cast<std::uintptr_t>(p);
    std::lock_guard lock(g_live.mutex);
    std::size_t slot = blockSlot(address);
    while (g_live.blocks[slot].address != address) {
        // A free slot ends the run, so p was not recorded.
        if (!g_live.blocks[slot].address)
            return;
        slot = (slot + 1) & (kBlockSlots - 1);
    }
    Stack& stack = g_live.stacks[g_live.blocks[slot].stack];
    stack.liveBytes -= static_cast<std::int64_t>(g_live.blocks[slot].weight);
    --stack.liveBlocks;
    --g_live.blockCount;
    // Linear probing without tombstones: later entries of the run move back into the hole.
    std::size_t hole = slot;
    for (std::size_t next = (hole + 1) & (kBlockSlots - 1); g_live.blocks[next].address;
         next = (next + 1) & (kBlockSlots - 1)) {
        const std::size_t home = blockSlot(g_live.blocks[next].address);
        // An entry may move unless its home lies after the hole and up to its own slot, where a
        // search from home would no longer meet it. With the hole at 5 and the entry at 7, home 5
        // moves while 6 and 7 stay. The second form is for a run that wraps past the table's end.
        const bool movable = hole <= next ? (home <= hole || home > next) : (home <= hole && home > next);
        if (movable) {
            g_live.blocks[hole] = g_live.blocks[next];
            hole = next;
        }
    }
    g_live.blocks[hole] = Block{};
}

inline bool following() { return g_live.on && !kv::test::tHeap.inLiveHeap; }

// Anonymous pages come zeroed, which the tables rely on: address 0 and index 0 mean a free slot.
void* mapped(std::size_t bytes)
{
    void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return p == MAP_FAILED ? nullptr : p;
}

// Before main and before the drivers load, so that what they keep is seen from its start.
[[gnu::constructor(101)]] void startFollowing()
{
    const char* wanted = std::getenv("KV_LIVE_HEAP");
    // Unset, zero or not a number: the tables are not mapped and following stays off.
    if (!wanted || std::atoi(wanted) <= 0)
        return;
    g_live.blocks = static_cast<Block*>(mapped(sizeof(Block) * kBlockSlots));
    g_live.stacks = static_cast<Stack*>(mapped(sizeof(Stack) * kMaxStacks));
    g_live.stackIndex = static_cast<std::uint32_t*>(mapped(sizeof(std::uint32_t) * kStackSlots));
    if (!g_live.blocks || !g_live.stacks || !g_live.stackIndex) {
        std::fprintf(stderr, "[live heap] no room for the tables: not followed\n");
        return;
    }
    // The first backtrace loads the unwinder, which allocates: not inside malloc.
    void* warm[4];
    backtrace(warm, 4);
    // Set last, since the next malloc already uses the tables.
    g_live.on = true;
}

// Compares by prefix, so "realloc" also covers reallocarray(), and "follow" the recorder itself.
bool ours(const std::string& frame)
{
    for (const char* skipped : {"operator new", "std::", "__gnu_cxx::", "malloc", "calloc", "realloc", "memalign",
                                "posix_memalign", "aligned_alloc", "strdup", "follow"})
        if (frame.rfind(skipped, 0) == 0)
            return false;
    return true;
}

// "base/res" of "... (ResourceManager.cpp:12)" cannot be read off the line; the function's namespace is.
std::string folderOf(const std::string& frame)
{
    if (frame.rfind("kv::", 0) != 0)
        return "";
    // The search starts past the first "kv::", so "kv::ui::LayoutLibrary::add" gives "kv::ui".
    const std::size_t end = frame.find("::", 4);
    return end == std::string::npos ? "" : frame.substr(0, end);
}

} // namespace

void kv::bench::printLiveHeap(const char* moment, int sites)
{
    if (!g_live.on)
        return;
    if (const int wanted = std::atoi(std::getenv("KV_LIVE_HEAP")); wanted > 1)
        sites = wanted;
    // The copy below allocates while holding the mutex; if that were followed, this thread would
    // wait for its own lock.
    kv::test::tHeap.inLiveHeap = true;
    std::vector<Stack> stacks;
    std::uint64_t dropped = 0;
    std::size_t blocks = 0;
    {
        std::lock_guard lock(g_live.mutex);
        stacks.assign(g_live.stacks, g_live.stacks + g_live.stackCount);
        dropped = g_live.dropped;
        blocks = g_live.blockCount;
    }
    // Stacks whose blocks are all freed are still in the table.
    std::erase_if(stacks, [](const Stack& s) { return s.liveBytes <= 0; });
    std::vector<void*> frames;
    for (const Stack& s : stacks)
        frames.insert(frames.end(), s.frames, s.frames + s.depth);
    std::map<void*, std::vector<std::string>> names = symbolize(frames);
    constexpr double kMiB = 1024.0 * 1024.0;
    // A site: the frames past the allocator and the standard library's containers, a few of them.
    constexpr int kSiteLines = 6;
    // Keyed by the printed text, so stacks that differ only in frames left out add up to one site.
    std::map<std::string, std::pair<double, std::int64_t>> bySite;
    std::map<std::string, double> byModule;
    std::map<std::string, double> byFolder;
    double total = 0;
    for (const Stack& s : stacks) {
        const double bytes = static_cast<double>(s.liveBytes);
        total += bytes;
        // The frame that allocated, then the client's own frames: the library code between them (the driver,
        // a JSON parser's pools) is told by its first frame alone.
        std::string site;
        std::string module;
        std::string folder;
        int kept = 0;
        std::string lastModule;
        for (int f = 0; f < s.depth; ++f) {
            const std::string file = moduleOf(s.frames[f]);
            const bool runtime = file.rfind("libc.so", 0) == 0 || file.rfind("libstdc++", 0) == 0;
            const std::vector<std::string>& named = names[s.frames[f]];
            if (named.size() == 1 && named[0].rfind("?? ", 0) == 0) {
                // No line tables: the library's name, once for a run of its frames.
                if (!runtime && kept < kSiteLines && file != lastModule && (kept == 0 || file != module)) {
                    if (kept == 0)
                        module = file;
                    site += "\n[live heap]     (" + file + ")";
                    ++kept;
                }
                lastModule = file;
                continue;
            }
            lastModule = file;
            for (const std::string& frame : named) {
                // Runtime frames count only once a frame outside the runtime has been kept, so the
                // module is the one that called the allocator.
                if (!ours(frame) || (runtime && kept == 0))
                    continue;
                // Looked for over the whole depth, even after the site has its six lines.
                if (folder.empty())
                    folder = folderOf(frame);
                if (kept == 0 || (kept < kSiteLines && frame.rfind("kv::", 0) == 0)) {
                    if (kept == 0)
                        module = file;
                    site += "\n[live heap]     " + frame;
                    ++kept;
                }
            }
        }
        bySite[site].first += bytes;
        bySite[site].second += s.liveBlocks;
        byModule[module.empty() ? "?" : module] += bytes;
        // Only stacks whose allocating frame lies in the benchmark program itself are split by
        // folder; a library's memory shows in the library table alone.
        if (module.rfind("bench_", 0) == 0)
            byFolder[folder.empty() ? "(no kv:: frame)" : folder] += bytes;
    }
    std::fprintf(stderr, "[live heap] %s: %.2f MiB live in %zu stacks (%zu blocks followed), %.2f MiB not followed\n",
                 moment, total / kMiB, stacks.size(), blocks, static_cast<double>(dropped) / kMiB);
    const auto largestFirst = [](const auto& table) {
        std::vector<std::pair<double, std::string>> order;
        for (const auto& [name, value] : table) {
            // The site table holds a pair of bytes and blocks, the other two plain bytes.
            if constexpr (std::is_same_v<std::decay_t<decltype(value)>, double>)
                order.emplace_back(value, name);
            else
                order.emplace_back(value.first, name);
        }
        std::sort(order.begin(), order.end(), std::greater<>());
        return order;
    };
    for (const auto& [bytes, module] : largestFirst(byModule))
        if (bytes >= 0.05 * kMiB)
            std::fprintf(stderr, "[live heap] library %7.2f MiB %s\n", bytes / kMiB, module.c_str());
    for (const auto& [bytes, folder] : largestFirst(byFolder))
        if (bytes >= 0.05 * kMiB)
            std::fprintf(stderr, "[live heap] ours    %7.2f MiB %s\n", bytes / kMiB, folder.c_str());
    int printed = 0;
    for (const auto& [bytes, site] : largestFirst(bySite)) {
        if (printed++ >= sites)
            break;
        std::fprintf(stderr, "[live heap] site %2d: %.2f MiB in %lld blocks%s\n", printed, bytes / kMiB,
                     static_cast<long long>(bySite[site].second), site.c_str());
    }
    kv::test::tHeap.inLiveHeap = false;
}

#if !defined(KV_ADDRESS_SANITIZER)
// The replaced allocator: the whole program's, since the program's definitions come before the C library's.
extern "C" {

void* malloc(std::size_t size)
{
    void* p = __libc_malloc(size);
    if (p && following())
        follow(p, size);
    return p;
}

void free(void* p)
{
    if (p && following())
        unfollow(p);
    __libc_free(p);
}

void* calloc(std::size_t count, std::size_t size)
{
    void* p = __libc_calloc(count, size);
    // The product cannot have overflowed, as calloc would have returned null.
    if (p && following())
        follow(p, count * size);
    return p;
}

void* realloc(void* p, std::size_t size)
{
    // Forgotten first, because the call may free p. The result is then recorded like a new block,
    // under the stack of this realloc.
    if (p && following())
        unfollow(p);
    void* moved = __libc_realloc(p, size);
    if (following()) {
        if (moved)
            follow(moved, size);
        else if (p && size)
            follow(p, size); // not moved, not freed: still live, its size unknown beyond this
    }
    return moved;
}

void* reallocarray(void* p, std::size_t count, std::size_t size)
{
    std::size_t bytes = 0;
    // On overflow p is left as it was and stays followed.
    if (__builtin_mul_overflow(count, size, &bytes)) {
        errno = ENOMEM;
        return nullptr;
    }
    return realloc(p, bytes);
}

void* memalign(std::size_t alignment, std::size_t size)
{
    void* p = __libc_memalign(alignment, size);
    if (p && following())
        follow(p, size);
    return p;
}

void* aligned_alloc(std::size_t alignment, std::size_t size) { return memalign(alignment, size); }

int posix_memalign(void** out, std::size_t alignment, std::size_t size)
{
    // The alignment must be a multiple of the pointer size and a power of two: 24 passes the first
    // test, but 24 & 23 is 16. Errors are returned, and *out is left untouched.
    if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0)
        return EINVAL;
    void* p = memalign(alignment, size);
    if (!p)
        return ENOMEM;
    *out = p;
    return 0;
}

void* valloc(std::size_t size)
{
    void* p = __libc_valloc(size);
    if (p && following())
        follow(p, size);
    return p;
}

void* pvalloc(std::size_t size)
{
    // The C library rounds up to whole pages; the size asked for is what is counted.
    void* p = __libc_pvalloc(size);
    if (p && following())
        follow(p, size);
    return p;
}

} // extern "C"
#endif
