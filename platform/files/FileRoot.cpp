#include "platform/files/FileRoot.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kv::platform {

namespace {

std::string quoted(std::string_view path)
{
    // The path may hold control characters (that is why it was refused); keep the message one printable line.
    std::string out = "\"";
    for (char c : path) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            out += '?';
        else
            out += c;
    }
    return out + "\"";
}

[[noreturn]] void fail(std::string_view what, std::string_view path, int error = 0)
{
    std::string message = std::string(what) + " " + quoted(path);
    if (error != 0)
        message += ": " + std::string(std::strerror(error));
    throw FileError(message);
}

class Fd {
public:
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return m_fd; }
    int release() { return std::exchange(m_fd, -1); }

private:
    int m_fd;
};

} // namespace

FileRoot::FileRoot(std::filesystem::path root, bool writable)
    : m_root(std::move(root)), m_writable(writable)
{
}

std::optional<std::string> FileRoot::normalise(std::string_view path)
{
    if (path.starts_with("//"))
        return std::nullopt;
    std::string out;
    out.reserve(path.size());
    std::size_t start = path.starts_with('/') ? 1 : 0;
    bool first = true;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos)
            end = path.size();
        const std::string_view part = path.substr(start, end - start);
        start = end + 1;
        if (part.empty() || part == ".")
            continue;
        if (part == "..")
            return std::nullopt;
        for (char c : part) {
            const auto u = static_cast<unsigned char>(c);
            if (u < 0x20 || u == 0x7f || c == '\\')
                return std::nullopt;
            if (first && c == ':')
                return std::nullopt;
        }
        if (!out.empty())
            out += '/';
        out += part;
        first = false;
    }
    if (out.empty())
        return std::nullopt;
    return out;
}

std::optional<std::filesystem::path> FileRoot::resolve(std::string_view path) const
{
    auto relative = normalise(path);
    if (!relative)
        return std::nullopt;
    return m_root / *relative;
}

bool FileRoot::exists(std::string_view path) const
{
    const auto full = resolve(path);
    if (!full)
        return false;
    struct stat info {};
    return ::stat(full->c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::optional<std::vector<std::uint8_t>> FileRoot::read(std::string_view path) const
{
    const auto full = resolve(path);
    if (!full)
        fail("path refused:", path);
    Fd fd(::open(full->c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return std::nullopt;
        fail("cannot open", path, errno);
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0)
        fail("cannot read", path, errno);
    if (!S_ISREG(info.st_mode))
        return std::nullopt;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    for (;;) {
        std::uint8_t spill[4096];
        // Past the size fstat gave, read into a small buffer: the file usually ends right there.
        const bool full = done == bytes.size();
        std::uint8_t* target = full ? spill : bytes.data() + done;
        const std::size_t room = full ? sizeof spill : bytes.size() - done;
        const ssize_t n = ::read(fd.get(), target, room);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fail("cannot read", path, errno);
        }
        if (n == 0)
            break;
        if (full)
            bytes.insert(bytes.end(), spill, spill + n); // the file grew since fstat
        done += static_cast<std::size_t>(n);
    }
    bytes.resize(done);
    return bytes;
}

void FileRoot::write(std::string_view path, std::span<const std::uint8_t> bytes) const
{
    if (!m_writable)
        fail("read-only directory, cannot write", path);
    const auto full = resolve(path);
    if (!full)
        fail("path refused:", path);
    std::error_code error;
    std::filesystem::create_directories(full->parent_path(), error);
    if (error)
        fail("cannot create the folder of", path, error.value());

    static std::atomic<std::uint64_t> counter{0};
    const std::filesystem::path temp = full->string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                                       std::to_string(counter.fetch_add(1));
    Fd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (fd.get() < 0)
        fail("cannot write", path, errno);
    auto abandon = [&](int err) {
        ::close(fd.release());
        ::unlink(temp.c_str());
        fail("cannot write", path, err);
    };
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd.get(), bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            abandon(errno);
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd.get()) != 0)
        abandon(errno);
    if (::close(fd.release()) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        fail("cannot write", path, err);
    }
    if (::rename(temp.c_str(), full->c_str()) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        fail("cannot write", path, err);
    }
}

bool FileRoot::remove(std::string_view path) const
{
    if (!m_writable)
        fail("read-only directory, cannot remove", path);
    const auto full = resolve(path);
    if (!full)
        fail("path refused:", path);
    if (::unlink(full->c_str()) == 0)
        return true;
    if (errno == ENOENT || errno == ENOTDIR)
        return false;
    fail("cannot remove", path, errno);
}

Files::Files(std::filesystem::path appDir, std::filesystem::path storageDir)
    : m_app(std::move(appDir), false), m_storage(std::move(storageDir), true)
{
}

std::optional<std::vector<std::uint8_t>> Files::read(std::string_view path) const
{
    if (auto bytes = m_storage.read(path))
        return bytes;
    return m_app.read(path);
}

bool Files::exists(std::string_view path) const { return m_storage.exists(path) || m_app.exists(path); }

} // namespace kv::platform
