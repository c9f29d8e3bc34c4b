#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace kv::platform {

// Replaces the file `name` (one path component) in the open folder `dirFd`, so that a crash leaves either the
// old file or the new one: the bytes go to a temporary file beside the target, which is synced and renamed over
// it, then the folder is synced so that the rename lasts too. Returns 0, or the errno of the step that failed;
// a failed replacement leaves no temporary file behind.
int replaceFileAt(int dirFd, const std::string& name, std::span<const std::uint8_t> bytes);

// The same without syncing anything: a reader still sees the old file or the whole new one, but after a crash
// the new file may be missing or empty until its data and `dirFd` are synced. On success `*keptFd` is the new
// file, open for that later sync (the caller closes it).
int replaceFileUnsyncedAt(int dirFd, const std::string& name, std::span<const std::uint8_t> bytes, int* keptFd);

// The same as replaceFileAt for a path whose folder exists.
int replaceFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

} // namespace kv::platform
