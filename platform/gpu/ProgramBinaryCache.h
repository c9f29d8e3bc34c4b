#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/FileRoot.h"

namespace kv::platform {

// Linked shader programs as the driver hands them out (program binaries), kept as files in one folder of the
// storage directory so that later runs load them instead of compiling. An entry is found by a key made from
// the driver's identity and both sources, so a new driver or a changed shader never finds an old entry.
//
// File layout (little-endian): "KVPB", format version (u32, 1), the key's 16 hash bytes, the driver's binary
// format (u32), the binary's length (u32), the binary. Anything else (short, wrong key, wrong length) counts as
// missing; the caller compiles and stores a fresh entry over it.
class ProgramBinaryCache {
public:
    struct Entry {
        std::uint32_t format = 0;
        std::vector<std::uint8_t> binary;
    };

    explicit ProgramBinaryCache(FileRoot root, std::string folder = "program-cache");

    // 32 hex digits: a 128-bit hash of the driver identity and the two sources.
    static std::string key(std::string_view driver, std::string_view vertexSource, std::string_view fragmentSource);
    // The entry under the key; none when missing or unreadable (a broken one is logged).
    std::optional<Entry> load(const std::string& key) const;
    // Replaces the entry atomically; a failure is logged and otherwise ignored (the cache only saves time).
    void store(const std::string& key, const Entry& entry) const;
    void forget(const std::string& key) const;
    // The entry's path inside the root.
    std::string pathOf(const std::string& key) const;
    const FileRoot& root() const { return m_root; }

private:
    FileRoot m_root;
    std::string m_folder;
};

} // namespace kv::platform
