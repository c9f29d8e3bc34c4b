// The libFuzzer program of one target: KV_FUZZ_ENTRY names its function in fuzz/entries/FuzzEntries.h.
#include "fuzz/entries/FuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    kv::fuzz::KV_FUZZ_ENTRY(std::span<const std::uint8_t>(data, size));
    return 0;
}
