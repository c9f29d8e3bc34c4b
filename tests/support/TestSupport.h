#pragma once

#include <filesystem>
#include <string>

namespace kv::test {

// The source tree's root (fixtures live under tests/fixtures/).
std::filesystem::path sourceDir();
std::filesystem::path fixturePath(const std::string& relative);

// A fresh empty directory under the system's temporary folder, removed with everything in it on destruction.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

} // namespace kv::test
