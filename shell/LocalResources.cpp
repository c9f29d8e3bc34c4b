/*
 * Reads, writes and looks up resources in two roots, the application directory and storage, with a
 * lookup order that depends on m_osType. Paths pass through normalise before they reach a root,
 * except in isFileExists, which takes full paths and works out the relative one itself. Exceptions
 * from the roots are caught here and turned into an empty optional or false, so callers test
 * results instead of catching.
 */
#include "shell/LocalResources.h"

#include <filesystem>

#include "base/Debugger.h"

namespace kv::shell {

// Strips a single slash: "/a/b" becomes "a/b", "//a" becomes "/a", and an empty string stays
// empty.
std::string LocalResources::normalise(const std::string& resURL)
{
    return !resURL.empty() && resURL.front() == '/' ? resURL.substr(1) : resURL;
}

std::optional<std::vector<std::uint8_t>> LocalResources::readBinaryFile(const platform::FileRoot& root,
                                                                        const std::string& path)
{
    try {
        return root.read(path);
    } catch (const std::exception& error) {
        base::Debugger::log("readBinaryFile: " + std::string(error.what()));
        return std::nullopt;
    }
}

std::optional<std::vector<std::uint8_t>> LocalResources::loadLocalResource(const std::string& resURL) const
{
    switch (m_osType) {
    case ShellOSEnum::IOS:
        return loadLocalResourceIOS(resURL);
    case ShellOSEnum::ANDROID:
        return loadLocalResourceAndroid(resURL);
    // Any other system, WINDOWS included, gets nothing from this function.
    default:
        return std::nullopt;
    }
}

std::optional<std::vector<std::uint8_t>> LocalResources::loadLocalResourceIOS(const std::string& resURL) const
{
    const std::string path = normalise(resURL);
    // The application directory wins here; the Android order is the reverse.
    if (auto bytes = readBinaryFile(m_appDir, path))
        return bytes;
    return readBinaryFile(m_storage, path);
}

std::optional<std::vector<std::uint8_t>> LocalResources::loadLocalResourceAndroid(const std::string& resURL) const
{
    const std::string path = normalise(resURL);
    // Storage comes first, so a saved copy takes precedence over the shipped one.
    if (auto bytes = readBinaryFile(m_storage, path))
        return bytes;
    auto bytes = readBinaryFile(m_appDir, path);
    // The shipped file is written to storage, so the next load finds it there. A failed save is
    // ignored because the bytes are already in hand.
    if (bytes)
        saveLocalResource(*bytes, path);
    return bytes;
}

bool LocalResources::saveLocalResource(std::span<const std::uint8_t> bytes, const std::string& resURL) const
{
    if (m_osType == ShellOSEnum::WINDOWS)
        return true;
    try {
        m_storage.write(normalise(resURL), bytes);
        return true;
    } catch (const std::exception& error) {
        base::Debugger::log("saveLocalResource: " + std::string(error.what()));
        return false;
    }
}

bool LocalResources::saveLocalResource(std::span<const std::uint8_t> bytes, const std::string& resURL,
                                       platform::FileRoot::Batch& batch) const
{
    if (m_osType == ShellOSEnum::WINDOWS)
        return true;
    try {
        // Differs from the overload above only in writing through the caller's batch, which this
        // function doesn't sync.
        batch.write(normalise(resURL), bytes);
        return true;
    } catch (const std::exception& error) {
        base::Debugger::log("saveLocalResource: " + std::string(error.what()));
        return false;
    }
}

bool LocalResources::checkLocalResource(const std::string& resURL) const
{
    try {
        // Looks in storage alone; a resource present just in the application directory gives
        // false.
        return m_storage.exists(normalise(resURL));
    } catch (const std::exception&) {
        return false;
    }
}

bool LocalResources::isFileExists(const std::string& path) const
{
    std::string rest = path;
    if (rest.rfind("file://", 0) == 0)
        rest = rest.substr(7);
    const std::filesystem::path full = std::filesystem::path(rest).lexically_normal();
    for (const platform::FileRoot* root : {&m_storage, &m_appDir}) {
        const std::filesystem::path relative = full.lexically_relative(root->root().lexically_normal());
        // Empty means no relative path can be formed, and a leading ".." means the path lies
        // outside this root.
        if (relative.empty() || *relative.begin() == "..")
            continue;
        try {
            // The first root that contains the path decides, even when the file is absent there.
            return root->exists(relative.generic_string());
        } catch (const std::exception&) {
            return false;
        }
    }
    return false;
}

void LocalResources::copyResToStorageDirectory(std::string resURL) const
{
    resURL = normalise(resURL);
    try {
        // An empty optional is a missing source and leaves storage untouched.
        if (auto bytes = m_appDir.read(resURL))
            m_storage.write(resURL, *bytes);
    } catch (const std::exception& error) {
        base::Debugger::log("copyResToStorageDirectory: " + std::string(error.what()));
    }
}

} // namespace kv::shell
