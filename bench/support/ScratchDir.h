#pragma once

#include <filesystem>
#include <string>

#include "server/PasswordHash.h"

// A fresh folder under the system's temporary one for a benchmark of the local world, removed afterwards.
namespace kv::bench {

struct ScratchDir {
    explicit ScratchDir(const std::string& prefix)
        : path(std::filesystem::temp_directory_path() / (prefix + world::PasswordHash::randomHex(6)))
    {
        std::filesystem::create_directories(path);
    }
    ~ScratchDir()
    {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    std::filesystem::path path;
};

} // namespace kv::bench
