#include "bench/support/AllocationStacks.h"

#include <dlfcn.h>
#include <elf.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"

namespace kv::bench {
namespace {

// addr2line wants file offsets for position-independent files and addresses for fixed ones.
bool fixedAddresses(const char* file)
{
    FILE* elf = std::fopen(file, "rb");
    if (!elf)
        return false;
    Elf64_Ehdr header{};
    const bool read = std::fread(&header, sizeof header, 1, elf) == 1;
    std::fclose(elf);
    return read && header.e_type == ET_EXEC;
}

// The printout runs after main, when allocating is harmless again.
struct StackPrinter {
    ~StackPrinter()
    {
        std::span<const AllocationStack> stacks;
        const std::uint64_t unrecorded = recordedAllocationStacks(stacks);
        if (stacks.empty())
            return;
        // Every distinct frame, symbolised in one addr2line run per file: a return address inside code inlined
        // into its caller names the inlined functions too, innermost first, each on a line of its own.
        std::map<void*, std::vector<std::string>> names;
        std::map<std::string, std::vector<void*>> byFile;
        for (const AllocationStack& stack : stacks)
            for (int f = 0; f < stack.depth; ++f)
                if (!names.count(stack.frames[f])) {
                    Dl_info info{};
                    void* address = stack.frames[f];
                    names[address] = {"??"};
                    if (dladdr(address, &info) && info.dli_fname)
                        byFile[info.dli_fname].push_back(address);
                }
        for (const auto& [file, addresses] : byFile) {
            const std::string path = file.empty() ? "/proc/self/exe" : file;
            const bool fixed = fixedAddresses(path.c_str());
            std::string command = "addr2line -a -i -f -C -e '" + path + "'";
            for (void* address : addresses) {
                Dl_info info{};
                dladdr(address, &info);
                // A return address: the call is the byte before it.
                const auto at = reinterpret_cast<std::uintptr_t>(address) - 1;
                const auto base = fixed ? 0 : reinterpret_cast<std::uintptr_t>(info.dli_fbase);
                char hex[32];
                std::snprintf(hex, sizeof hex, " 0x%zx", static_cast<std::size_t>(at - base));
                command += hex;
            }
            FILE* out = popen(command.c_str(), "r");
            if (!out)
                continue;
            // Each address's group starts with the address itself (-a), then a function and a place per frame.
            char function[4096];
            char line[4096];
            std::size_t next = 0;
            std::vector<std::string>* frames = nullptr;
            while (std::fgets(function, sizeof function, out)) {
                function[std::strcspn(function, "\n")] = 0;
                if (std::strncmp(function, "0x", 2) == 0) {
                    frames = next < addresses.size() ? &names[addresses[next++]] : nullptr;
                    if (frames)
                        frames->clear();
                    continue;
                }
                if (!std::fgets(line, sizeof line, out))
                    break;
                line[std::strcspn(line, "\n")] = 0;
                const char* slash = std::strrchr(line, '/');
                if (frames)
                    frames->push_back(std::string(function) + " (" + (slash ? slash + 1 : line) + ")");
            }
            pclose(out);
        }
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
    static const int limit = [] {
        const char* wanted = std::getenv("KV_ALLOC_STACKS");
        return wanted ? std::atoi(wanted) : 0;
    }();
    recordAllocationStacks(on ? limit : 0);
}

} // namespace kv::bench
