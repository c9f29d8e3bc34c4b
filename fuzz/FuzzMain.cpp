// The one libFuzzer program of every target (fuzz/entries/FuzzEntries.h): it is run under the name
// <target>_fuzz (a link the build makes), and that name picks the target. One program instead of one a target
// keeps the fuzz build to one link of the instrumented client and its disk to one copy.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "fuzz/entries/FuzzEntries.h"

namespace {

// The target this program was started as (glibc keeps the name it was run under), or null.
kv::fuzz::FuzzEntry entryOfThisProgram()
{
    std::string_view name = program_invocation_short_name;
    constexpr std::string_view suffix = "_fuzz";
    if (name.ends_with(suffix))
        name.remove_suffix(suffix.size());
    for (const auto& target : kv::fuzz::fuzzTargets())
        if (target.name == name)
            return target.entry;
    return nullptr;
}

int refuseUnknownName()
{
    std::fprintf(stderr, "no fuzz target '%s': run this program as <target>_fuzz, one of:\n",
                 program_invocation_short_name);
    for (const auto& target : kv::fuzz::fuzzTargets())
        std::fprintf(stderr, "  %.*s_fuzz\n", static_cast<int>(target.name.size()), target.name.data());
    std::exit(2);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return entryOfThisProgram() ? 0 : refuseUnknownName(); }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    entryOfThisProgram()(std::span<const std::uint8_t>(data, size));
    return 0;
}
