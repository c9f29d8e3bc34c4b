/*
 * Keeps one remembered login as a two-line file: the account name, then its digest. Reading and
 * writing apply the same two checks, so a pair that write accepts is one that read recognises, and
 * a file that fails them counts as no entry. A write fills a temporary file in the same folder,
 * flushes it and renames it over the real name, so a reader finds either the old pair or the new
 * one, whole.
 */
#include "game/CredentialStore.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/Log.h"
#include "platform/files/FileRoot.h"

namespace kv::game {

namespace {

// One call to write may take only part of the data, so the loop drops what was taken and goes on:
// if 40 of 45 bytes go out, the next round offers the last 5. A call interrupted by a signal is
// simply repeated.
bool writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// The account name is stored on the first line, so a name with a line break cannot be remembered.
bool isStorableName(const std::string& name)
{
    return !name.empty() && name.find_first_of("\r\n") == std::string::npos && name.find('\0') == std::string::npos;
}

} // namespace

bool CredentialStore::isDigest(const std::string& text)
{
    if (text.size() != 32)
        return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

std::optional<CredentialStore::Entry> CredentialStore::read() const
{
    if (!m_storage)
        return std::nullopt;
    std::optional<std::vector<std::uint8_t>> bytes;
    try {
        bytes = m_storage->read(FILE_NAME);
    } catch (const platform::FileError& e) {
        platform::logError(std::string("credentials: cannot be read: ") + e.what());
        return std::nullopt;
    }
    if (!bytes)
        return std::nullopt;
    const std::string text(bytes->begin(), bytes->end());
    // The first line feed splits the pair. For "ann", a line feed and the digest, end is 3 and the
    // digest starts at 4; one closing line feed is then dropped, so the file reads with or without
    // it.
    const std::size_t end = text.find('\n');
    if (end != std::string::npos) {
        Entry entry{text.substr(0, end), text.substr(end + 1)};
        if (!entry.passMD5.empty() && entry.passMD5.back() == '\n')
            entry.passMD5.pop_back();
        if (isStorableName(entry.userName) && isDigest(entry.passMD5))
            return entry;
    }
    platform::logError("credentials: the stored entry is not one and is ignored");
    return std::nullopt;
}

bool CredentialStore::write(const std::string& userName, const std::string& passMD5) const
{
    if (!m_storage || !m_storage->writable())
        return false;
    if (!isStorableName(userName) || !isDigest(passMD5)) {
        platform::logError("credentials: refused an entry that is not an account name and a digest");
        return false;
    }
    const auto target = m_storage->resolve(FILE_NAME);
    if (!target)
        return false;
    std::error_code ec;
    // The error code is not looked at, because a folder that could not be made shows up when it is
    // opened next.
    std::filesystem::create_directories(target->parent_path(), ec);
    // The create, the rename and the unlink below all name their file relative to this descriptor,
    // so they act in the same folder even if its path changes meanwhile.
    const int dirFd = ::open(target->parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) {
        platform::logError(std::string("credentials: no storage folder: ") + std::strerror(errno));
        return false;
    }
    const std::string temp = std::string(".") + FILE_NAME + "." + std::to_string(::getpid()) + ".tmp";
    bool ok = false;
    // O_EXCL makes the call fail when the name already exists, so on success the file is new and
    // the unlink below removes only what this call created.
    const int fd = ::openat(dirFd, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd >= 0) {
        // The mode asked for is masked by the umask; fchmod makes it exactly 0600 before anything is written.
        ok = ::fchmod(fd, 0600) == 0 && writeAll(fd, userName + "\n" + passMD5 + "\n") && ::fsync(fd) == 0;
        // The close stands first so that it runs even when an earlier step failed.
        ok = (::close(fd) == 0) && ok;
        if (ok)
            ok = ::renameat(dirFd, temp.c_str(), dirFd, FILE_NAME) == 0;
        if (!ok)
            ::unlinkat(dirFd, temp.c_str(), 0);
        else
            ::fsync(dirFd);
    }
    if (!ok)
        platform::logError(std::string("credentials: not written: ") + std::strerror(errno));
    ::close(dirFd);
    return ok;
}

bool CredentialStore::clear() const
{
    if (!m_storage || !m_storage->writable())
        return false;
    try {
        return m_storage->remove(FILE_NAME);
    } catch (const platform::FileError& e) {
        platform::logError(std::string("credentials: cannot be removed: ") + e.what());
        return false;
    }
}

} // namespace kv::game
