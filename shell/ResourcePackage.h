#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kv::shell {

// One ZIP resource package held in memory, read entry by entry (libzip). Entry names are taken as UTF-8 and
// must stay below the folder they are unpacked into; sizes are bounded so a crafted archive cannot exhaust
// memory or disk.
// Bounds against archives that claim or inflate to more than a resource package holds.
struct PackageLimits {
    std::int64_t maxEntries = 100000;
    std::uint64_t maxEntryBytes = 256ull << 20;
    std::uint64_t maxTotalBytes = 2ull << 30;
    // An entry, and the package as a whole, may inflate to at most this many times its size in the archive
    // (deflate reaches about 1000 on runs of one byte; real resources stay far below 100) once past
    // ratioFreeBytes.
    std::uint64_t maxRatio = 100;
    std::uint64_t ratioFreeBytes = 1ull << 20;
};

class ResourcePackage {
public:
    using Limits = PackageLimits;

    struct Entry {
        enum class Status { Ok, Folder, BadName, Link, TooLarge, ReadError };
        Status status = Status::ReadError;
        std::string name;
        std::vector<std::uint8_t> bytes;
        std::string error;
    };

    ~ResourcePackage();
    ResourcePackage(const ResourcePackage&) = delete;
    ResourcePackage& operator=(const ResourcePackage&) = delete;

    // Null, with `error` set, for bytes that are no readable archive or hold more entries than allowed.
    static std::unique_ptr<ResourcePackage> open(std::vector<std::uint8_t> bytes, std::string& error,
                                                 Limits limits = {});

    std::int64_t numEntries() const { return m_count; }
    // Reads entry `index`; refusals are statuses, never exceptions.
    Entry read(std::int64_t index);
    // The first entry stored as a symbolic link ("" when none). Resources are plain files: a package that
    // holds a link was not made by our tools, and none of it is unpacked.
    const std::string& linkEntry() const { return m_linkEntry; }

    // A relative "/"-separated name: no leading "/", no backslash, no drive letter or scheme (":" in the first
    // part), no "." or ".." part, no empty part except after a folder's trailing "/", no control character.
    static bool isSafeEntryName(std::string_view name);

private:
    ResourcePackage() = default;
    bool isLink(std::int64_t index) const;

    std::vector<std::uint8_t> m_bytes;
    void* m_archive = nullptr; // zip_t
    std::int64_t m_count = 0;
    Limits m_limits;
    std::uint64_t m_total = 0;
    // Names as the central directory stores them, to see a NUL that libzip's names hide.
    std::vector<std::string> m_rawNames;
    std::string m_linkEntry;
};

} // namespace kv::shell
