#include "platform/files/AtomicFile.h"

#include <atomic>
#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace kv::platform {

namespace {

// Writes the bytes to a fresh temporary file beside `name` and renames it over `name`; with `sync` the file is
// synced before the rename and the folder after it. `keptFd`, when not null, receives the still open file.
int replaceAt(int dirFd, const std::string& name, std::span<const std::uint8_t> bytes, bool sync, int* keptFd)
{
    static std::atomic<std::uint64_t> counter{0};
    const std::string temp = name + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
    // O_EXCL: never reuse (or follow) whatever already has the temporary name.
    const int fd = ::openat(dirFd, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0)
        return errno;
    auto abandon = [&](int error, bool open) {
        if (open)
            ::close(fd);
        ::unlinkat(dirFd, temp.c_str(), 0);
        return error;
    };
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return abandon(errno, true);
        }
        done += static_cast<std::size_t>(n);
    }
    if (sync && ::fsync(fd) != 0)
        return abandon(errno, true);
    if (!keptFd && ::close(fd) != 0)
        return abandon(errno, false);
    if (::renameat(dirFd, temp.c_str(), dirFd, name.c_str()) != 0)
        return abandon(errno, keptFd != nullptr);
    if (keptFd)
        *keptFd = fd;
    // The rename is in the folder's data: without this a crash may bring the old file back.
    if (sync && ::fsync(dirFd) != 0 && errno != EINVAL)
        return errno;
    return 0;
}

} // namespace

int replaceFileAt(int dirFd, const std::string& name, std::span<const std::uint8_t> bytes)
{
    return replaceAt(dirFd, name, bytes, true, nullptr);
}

int replaceFileUnsyncedAt(int dirFd, const std::string& name, std::span<const std::uint8_t> bytes, int* keptFd)
{
    return replaceAt(dirFd, name, bytes, false, keptFd);
}

int replaceFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes)
{
    const std::filesystem::path parent = path.has_parent_path() ? path.parent_path() : ".";
    const int dirFd = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0)
        return errno;
    const int error = replaceFileAt(dirFd, path.filename().string(), bytes);
    ::close(dirFd);
    return error;
}

} // namespace kv::platform
