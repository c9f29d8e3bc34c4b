#include "platform/files/FileRoot.h"

#include <cerrno>
#include <cstring>
#include <functional>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files/AtomicFile.h"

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
    explicit Fd(int fd = -1)
        : m_fd(fd)
    {
    }
    ~Fd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Fd(Fd&& other) noexcept
        : m_fd(std::exchange(other.m_fd, -1))
    {
    }
    Fd& operator=(Fd&& other) noexcept
    {
        std::swap(m_fd, other.m_fd);
        return *this;
    }
    int get() const { return m_fd; }

private:
    int m_fd;
};

bool isLink(int dirFd, const std::string& name)
{
    struct stat info { };
    return ::fstatat(dirFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode);
}

// The folder that holds a normalised relative path's last component, reached from the root one component at a
// time without following any link, so that nothing below the root (a link, or a folder swapped for a link
// between two calls) can lead outside it.
struct Parent {
    Fd dir;
    std::string name;
    int error = 0;
    bool throughLink = false;
};

// `created`, when given, is told of each folder (by its path in the root, "" for the root) in which a folder was
// made, with that folder open.
using CreatedIn = std::function<void(const std::string& folder, int dirFd)>;

Parent openParent(const std::filesystem::path& root, std::string_view relative, bool create,
                  const CreatedIn& created = {})
{
    Parent parent;
    parent.dir = Fd(::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (parent.dir.get() < 0) {
        parent.error = errno;
        return parent;
    }
    std::size_t start = 0;
    for (;;) {
        const std::size_t partStart = start;
        const std::size_t slash = relative.find('/', start);
        const std::string part(
            relative.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
        if (slash == std::string_view::npos) {
            parent.name = part;
            return parent;
        }
        start = slash + 1;
        constexpr int flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
        int fd = ::openat(parent.dir.get(), part.c_str(), flags);
        if (fd < 0 && errno == ENOENT && create) {
            if (::mkdirat(parent.dir.get(), part.c_str(), 0755) == 0) {
                if (created)
                    created(std::string(relative.substr(0, partStart == 0 ? 0 : partStart - 1)), parent.dir.get());
            } else if (errno != EEXIST) {
                parent.error = errno;
                return parent;
            }
            fd = ::openat(parent.dir.get(), part.c_str(), flags);
        }
        if (fd < 0) {
            parent.error = errno;
            parent.throughLink = (errno == ELOOP || errno == ENOTDIR) && isLink(parent.dir.get(), part);
            return parent;
        }
        parent.dir = Fd(fd);
    }
}

} // namespace

FileRoot::FileRoot(std::filesystem::path root, bool writable)
    : m_root(std::move(root))
    , m_writable(writable)
{
}

namespace {

// Hands each part the normalised form keeps to onPart, in order; false when the path is refused.
template <class OnPart>
bool forEachPart(std::string_view path, OnPart onPart)
{
    if (path.starts_with("//"))
        return false;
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
            return false;
        for (char c : part) {
            const auto u = static_cast<unsigned char>(c);
            if (u < 0x20 || u == 0x7f || c == '\\')
                return false;
            if (first && c == ':')
                return false;
        }
        onPart(part);
        first = false;
    }
    return true;
}

} // namespace

std::optional<std::string> FileRoot::normalise(std::string_view path)
{
    std::string out;
    out.reserve(path.size());
    const bool safe = forEachPart(path, [&out](std::string_view part) {
        if (!out.empty())
            out += '/';
        out += part;
    });
    if (!safe || out.empty())
        return std::nullopt;
    return out;
}

bool FileRoot::isSafe(std::string_view path)
{
    // Checked often (every texture name a role asks for): the same verdict as normalise, nothing built.
    bool named = false;
    return forEachPart(path, [&named](std::string_view) { named = true; }) && named;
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
    const auto relative = normalise(path);
    if (!relative)
        return false;
    const Parent parent = openParent(m_root, *relative, false);
    if (parent.error != 0)
        return false;
    struct stat info { };
    return ::fstatat(parent.dir.get(), parent.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode);
}

std::optional<std::vector<std::uint8_t>> FileRoot::read(std::string_view path) const
{
    const auto relative = normalise(path);
    if (!relative)
        fail("path refused:", path);
    const Parent parent = openParent(m_root, *relative, false);
    if (parent.throughLink)
        fail("path refused, it leads through a link:", path);
    if (parent.error == ENOENT || parent.error == ENOTDIR)
        return std::nullopt;
    if (parent.error != 0)
        fail("cannot open", path, parent.error);
    // O_NONBLOCK: opening a FIFO must not wait for a writer; it is refused below like every special file.
    Fd fd(::openat(parent.dir.get(), parent.name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY));
    if (fd.get() < 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return std::nullopt;
        if (errno == ELOOP)
            fail("path refused, it names a link:", path);
        fail("cannot open", path, errno);
    }
    struct stat info { };
    if (::fstat(fd.get(), &info) != 0)
        fail("cannot read", path, errno);
    if (S_ISDIR(info.st_mode))
        return std::nullopt;
    if (!S_ISREG(info.st_mode))
        fail("not a regular file:", path);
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

namespace {

// The folder to write a path into, made when missing; throws FileError for a refused path or a read-only root.
Parent openForWrite(const FileRoot& root, std::string_view path, const CreatedIn& created = {})
{
    if (!root.writable())
        fail("read-only directory, cannot write", path);
    const auto relative = FileRoot::normalise(path);
    if (!relative)
        fail("path refused:", path);
    std::error_code error;
    std::filesystem::create_directories(root.root(), error); // the root is ours: its own path may hold links
    if (error)
        fail("cannot create the folder of", path, error.value());
    Parent parent = openParent(root.root(), *relative, true, created);
    if (parent.throughLink)
        fail("path refused, it leads through a link:", path);
    if (parent.error != 0)
        fail("cannot create the folder of", path, parent.error);
    return parent;
}

} // namespace

void FileRoot::write(std::string_view path, std::span<const std::uint8_t> bytes) const
{
    // A folder made on the way is only durable once the folder holding it is synced, or a crash could take the
    // new file away with its folder.
    const Parent parent = openForWrite(*this, path, [](const std::string&, int dirFd) { ::fsync(dirFd); });
    // The rename replaces whatever has the name (a link included) and never writes through it.
    if (const int failed = replaceFileAt(parent.dir.get(), parent.name, bytes))
        fail("cannot write", path, failed);
}

void FileRoot::append(std::string_view path, std::span<const std::uint8_t> bytes) const
{
    const Parent parent = openForWrite(*this, path, [](const std::string&, int dirFd) { ::fsync(dirFd); });
    // O_NOFOLLOW: a link planted at the name is refused, never appended through; O_NONBLOCK: a FIFO there
    // cannot stall the open (it is refused below).
    Fd fd(::openat(parent.dir.get(), parent.name.c_str(),
                   O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0644));
    if (fd.get() < 0) {
        if (errno == ELOOP)
            fail("path refused, it is a link:", path);
        fail("cannot append to", path, errno);
    }
    struct stat info { };
    if (::fstat(fd.get(), &info) != 0)
        fail("cannot append to", path, errno);
    if (!S_ISREG(info.st_mode))
        fail("path refused, not a regular file:", path);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd.get(), bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            fail("cannot append to", path, n < 0 ? errno : EIO);
        done += static_cast<std::size_t>(n);
    }
}

bool FileRoot::remove(std::string_view path) const
{
    if (!m_writable)
        fail("read-only directory, cannot remove", path);
    const auto relative = normalise(path);
    if (!relative)
        fail("path refused:", path);
    const Parent parent = openParent(m_root, *relative, false);
    if (parent.throughLink)
        fail("path refused, it leads through a link:", path);
    if (parent.error == ENOENT || parent.error == ENOTDIR)
        return false;
    if (parent.error != 0)
        fail("cannot remove", path, parent.error);
    if (::unlinkat(parent.dir.get(), parent.name.c_str(), 0) == 0)
        return true;
    if (errno == ENOENT || errno == ENOTDIR)
        return false;
    fail("cannot remove", path, errno);
}

FileRoot::Batch::Batch(const FileRoot& root)
    : m_root(root)
{
}

FileRoot::Batch::~Batch() { closeAll(); }

void FileRoot::Batch::keepFolder(const std::string& folder, int dirFd)
{
    struct stat info { };
    if (::fstat(dirFd, &info) != 0)
        fail("cannot keep the folder", folder, errno);
    const std::pair<std::uint64_t, std::uint64_t> key{info.st_dev, info.st_ino};
    if (m_folders.contains(key))
        return;
    const int kept = ::fcntl(dirFd, F_DUPFD_CLOEXEC, 0);
    if (kept < 0)
        fail("cannot keep the folder", folder, errno);
    m_folders.emplace(key, Folder{kept, folder});
}

void FileRoot::Batch::write(std::string_view path, std::span<const std::uint8_t> bytes)
{
    // Bounds the descriptors held open: a large batch syncs part of itself on the way.
    constexpr std::size_t kMaxOpen = 256;
    if (m_files.size() + m_folders.size() >= kMaxOpen)
        sync();
    const Parent parent =
        openForWrite(m_root, path, [this](const std::string& folder, int dirFd) { keepFolder(folder, dirFd); });
    const std::string relative = *normalise(path);
    const std::size_t slash = relative.rfind('/');
    keepFolder(slash == std::string::npos ? std::string() : relative.substr(0, slash), parent.dir.get());
    int fd = -1;
    if (const int failed = replaceFileUnsyncedAt(parent.dir.get(), parent.name, bytes, &fd))
        fail("cannot write", path, failed);
    m_files.push_back(fd);
    ++m_pending;
}

void FileRoot::Batch::sync()
{
    int error = 0;
    std::string what;
    auto check = [&](int result, const std::string& name) {
        if (result != 0 && error == 0 && errno != EINVAL) {
            error = errno;
            what = name;
        }
    };
#if defined(__linux__)
    // Starts every file's write-out before waiting for any: the blocks are then allocated in one journal commit
    // that the first fsync waits for, and the later ones find their data already on its way (measured about ten
    // times faster than fsync alone; syncfs was as fast at best but waits for every other writer on the disk).
    for (int fd : m_files)
        ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
    for (int fd : m_files)
        check(::fsync(fd), "a written file");
    for (const auto& [key, folder] : m_folders)
        check(::fsync(folder.fd), folder.path.empty() ? "." : folder.path);
    closeAll();
    if (error != 0)
        fail("cannot sync", what, error);
}

void FileRoot::Batch::closeAll()
{
    for (int fd : m_files)
        ::close(fd);
    for (const auto& [key, folder] : m_folders)
        ::close(folder.fd);
    m_files.clear();
    m_folders.clear();
    m_pending = 0;
}

Files::Files(std::filesystem::path appDir, std::filesystem::path storageDir)
    : m_app(std::move(appDir), false)
    , m_storage(std::move(storageDir), true)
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
