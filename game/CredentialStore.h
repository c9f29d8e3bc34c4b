#pragma once

#include <optional>
#include <string>

namespace kv::platform {
class FileRoot;
}

namespace kv::game {

// The protected store of the remembered password digest: one file in the storage tree that only the user can
// read (mode 0600), holding the account name and the digest of its password. The password itself is never
// handed here. The file is replaced atomically, and it is created with its final mode, so it is never readable
// by others, not even for a moment.
class CredentialStore {
public:
    static constexpr const char* FILE_NAME = "passMD5";

    struct Entry {
        std::string userName;
        std::string passMD5;
    };

    explicit CredentialStore(const platform::FileRoot* storage)
        : m_storage(storage)
    {
    }

    // The remembered pair, or nothing (no file, or a file that is not one; the latter is logged).
    std::optional<Entry> read() const;
    // False (logged) when it could not be written. A digest that is not 32 lower-case hex digits is refused.
    bool write(const std::string& userName, const std::string& passMD5) const;
    // Forgets the pair; true when there was one.
    bool clear() const;

    static bool isDigest(const std::string& text);

private:
    const platform::FileRoot* m_storage;
};

} // namespace kv::game
