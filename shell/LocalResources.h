#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/files/FileRoot.h"
#include "shell/ShellOSEnum.h"

namespace kv::shell {

// The local file functions the shell hands to the main module: resources read from the read-only application
// directory and the writable storage directory, in the order the operating-system code asks for. Every path
// is resolved inside its root (FileRoot); a refused or failing path is logged and behaves as a missing file.
class LocalResources {
public:
    LocalResources(const platform::FileRoot& appDir, const platform::FileRoot& storage)
        : m_appDir(appDir)
        , m_storage(storage)
    {
    }

    std::int32_t osType() const { return m_osType; }
    void setOsType(std::int32_t value) { m_osType = value; }

    // One leading "/" dropped.
    static std::string normalise(const std::string& resURL);

    // The whole file, or nothing when it is missing; a refused path or a read error is logged.
    static std::optional<std::vector<std::uint8_t>> readBinaryFile(const platform::FileRoot& root,
                                                                   const std::string& path);

    std::optional<std::vector<std::uint8_t>> loadLocalResource(const std::string& resURL) const;
    std::optional<std::vector<std::uint8_t>> loadLocalResourceIOS(const std::string& resURL) const;
    std::optional<std::vector<std::uint8_t>> loadLocalResourceAndroid(const std::string& resURL) const;
    // False when the bytes were not written (logged); on WINDOWS nothing is written and it counts as done.
    bool saveLocalResource(std::span<const std::uint8_t> bytes, const std::string& resURL) const;
    // The same into `batch`, a batch of the storage directory: the file lasts through a crash only once the
    // batch is synced.
    bool saveLocalResource(std::span<const std::uint8_t> bytes, const std::string& resURL,
                           platform::FileRoot::Batch& batch) const;
    bool checkLocalResource(const std::string& resURL) const;
    // An absolute path or file URL: true only for an existing file inside one of the two directories.
    bool isFileExists(const std::string& path) const;
    // Copies a shipped resource into storage, overwriting; a missing source is skipped.
    void copyResToStorageDirectory(std::string resURL) const;

private:
    const platform::FileRoot& m_appDir;
    const platform::FileRoot& m_storage;
    std::int32_t m_osType = ShellOSEnum::ANDROID;
};

} // namespace kv::shell
