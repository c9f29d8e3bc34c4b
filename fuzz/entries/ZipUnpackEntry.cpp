// Arbitrary bytes as a resource package, every entry read as the shell unpacks them, under small limits so the
// bounds are reached. An entry handed out has a safe name and stays within its declared size and the limits;
// a refusal says why.
#include <vector>

#include "fuzz/entries/FuzzCheck.h"
#include "fuzz/entries/FuzzEntries.h"
#include "shell/ResourcePackage.h"

void kv::fuzz::fuzzZipUnpack(std::span<const std::uint8_t> data)
{
    shell::PackageLimits limits;
    limits.maxEntries = 64;
    limits.maxEntryBytes = 1 << 20;
    limits.maxTotalBytes = 4 << 20;
    limits.ratioFreeBytes = 64 << 10;
    std::string error;
    auto package = shell::ResourcePackage::open(std::vector<std::uint8_t>(data.begin(), data.end()), error, limits);
    if (!package) {
        fuzzCheck(!error.empty(), "a refused package says why");
        return;
    }
    fuzzCheck(package->numEntries() >= 0 && package->numEntries() <= limits.maxEntries, "the entries are bounded");
    std::uint64_t total = 0;
    for (std::int64_t i = 0; i < package->numEntries(); ++i) {
        const shell::ResourcePackage::Entry entry = package->read(i);
        switch (entry.status) {
        case shell::ResourcePackage::Entry::Status::Ok:
            fuzzCheck(shell::ResourcePackage::isSafeEntryName(entry.name), "an unpacked entry has a safe name");
            fuzzCheck(entry.bytes.size() <= limits.maxEntryBytes, "an unpacked entry is within the entry bound");
            total += entry.bytes.size();
            fuzzCheck(total <= limits.maxTotalBytes, "the unpacked entries are within the total bound");
            break;
        case shell::ResourcePackage::Entry::Status::Folder:
            fuzzCheck(entry.bytes.empty(), "a folder has no bytes");
            break;
        default:
            fuzzCheck(!entry.error.empty() && entry.bytes.empty(), "a refused entry says why and keeps nothing");
            break;
        }
    }
}
