#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kv::platform {

// A file operation failed (I/O error, or a path refused because it would leave its root). The message names
// the path as it was given, never the machine's own directories.
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One directory tree that paths from outside (configuration, archive entries, server data) are resolved in.
//
// A path is a "/"-separated relative path. One leading "/" means the root itself. Refused: "..", a second
// leading "/" (network form), backslashes, NUL and other control characters, and a first component holding
// ":" (a scheme such as "http:" or "file:", or a drive letter). Empty and "." components are skipped.
//
// The root's own path is ours and may hold links. Below it, files are reached one component at a time from the
// root folder without following links, so neither a link nor a folder swapped for one between two calls leads
// outside: a path through a link is refused (FileError), and a link at the end is refused by read() and
// replaced (not written through) by write(). Special files (FIFOs, devices, sockets) are refused by read().
class FileRoot {
public:
    FileRoot(std::filesystem::path root, bool writable);

    const std::filesystem::path& root() const { return m_root; }
    bool writable() const { return m_writable; }

    // The normalised relative form ("a/b/c.txt"), or nothing when the path is refused or names the root itself.
    static std::optional<std::string> normalise(std::string_view path);
    static bool isSafe(std::string_view path);

    // The full path inside the root, built lexically (for messages and other programs), or nothing when refused.
    std::optional<std::filesystem::path> resolve(std::string_view path) const;

    bool exists(std::string_view path) const;
    // The whole file, or nothing when it does not exist. Throws FileError for a refused path or a read error.
    std::optional<std::vector<std::uint8_t>> read(std::string_view path) const;
    // Replaces the file atomically (replaceFileAt), so a crash leaves either the old file or the new one.
    // Creates missing folders.
    // Throws FileError (also on a read-only root).
    void write(std::string_view path, std::span<const std::uint8_t> bytes) const;
    // Adds the bytes at the end of the file, made (with its folders) when missing. Not atomic: for logs that only
    // grow by whole lines. A link or special file at the name is refused. Throws FileError.
    void append(std::string_view path, std::span<const std::uint8_t> bytes) const;
    // True when a file was removed. Throws FileError for a refused path or on a read-only root.
    bool remove(std::string_view path) const;

    class Batch;

private:
    std::filesystem::path m_root;
    bool m_writable;
};

// Many files written like FileRoot::write (same paths refused, same walk without links, temporary file renamed
// over the target so a reader sees the old file or the whole new one), but made durable together by one sync()
// instead of two syncs per file. Until sync() returns, a crash may leave any of them missing or empty: whatever
// says "all of these are there" (a marker file) is written after sync(), never before. Dropping a batch without
// sync() keeps the files but promises nothing about them.
class FileRoot::Batch {
public:
    explicit Batch(const FileRoot& root);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

    // Throws FileError, as write() does (also on a read-only root).
    void write(std::string_view path, std::span<const std::uint8_t> bytes);
    // Makes every file written so far durable: their data, and each folder that gained an entry. Throws
    // FileError when a sync fails (the batch is empty afterwards either way).
    void sync();
    // Files written and not yet synced.
    std::size_t pending() const { return m_pending; }

private:
    void keepFolder(const std::string& folder, int dirFd);
    void closeAll();

    const FileRoot& m_root;
    std::vector<int> m_files;
    struct Folder {
        int fd;
        std::string path; // in the root, for messages ("" for the root)
    };
    // Folders that gained an entry, open for the sync; by device and inode, so that a folder replaced by
    // another of the same name between two writes is synced too.
    std::map<std::pair<std::uint64_t, std::uint64_t>, Folder> m_folders;
    std::size_t m_pending = 0;
};

// The application's two trees: the read-only application directory and the writable storage directory.
// Reads look in storage first, so a downloaded or unpacked file shadows the shipped one.
class Files {
public:
    Files(std::filesystem::path appDir, std::filesystem::path storageDir);

    const FileRoot& appDir() const { return m_app; }
    const FileRoot& storage() const { return m_storage; }

    std::optional<std::vector<std::uint8_t>> read(std::string_view path) const;
    bool exists(std::string_view path) const;
    void write(std::string_view path, std::span<const std::uint8_t> bytes) const { m_storage.write(path, bytes); }
    bool remove(std::string_view path) const { return m_storage.remove(path); }

private:
    FileRoot m_app;
    FileRoot m_storage;
};

} // namespace kv::platform
