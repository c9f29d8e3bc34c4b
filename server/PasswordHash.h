#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kv::world {

// Credentials at rest: PBKDF2-HMAC-SHA256 of what the client sends as its password (the MD5 digest of the
// typed password) under a random per-account salt. Only salt, iteration count and derived key are stored.
class PasswordHash {
public:
    static constexpr std::int32_t kDefaultIterations = 20000;

    // 16 random bytes as hexadecimal text.
    static std::string newSalt();
    // The derived key as hexadecimal text; empty when the salt is not hexadecimal or iterations < 1.
    static std::string derive(std::string_view password, std::string_view saltHex, std::int32_t iterations);
    // Compares in constant time.
    static bool verify(std::string_view password, std::string_view saltHex, std::int32_t iterations,
                       std::string_view expectedHex);
    // A credential of its own kept in settings (a game master's): "pbkdf2:ITERATIONS:SALT:KEY" of what the
    // client sends as the password, under a new salt.
    static std::string credential(std::string_view password, std::int32_t iterations = kDefaultIterations);
    // Whether the password gives the credential; false for a credential that does not read.
    static bool verifyCredential(std::string_view password, std::string_view credential);
    // `bytes` random bytes as hexadecimal text (session ids, welcome keys).
    static std::string randomHex(std::size_t bytes);
};

} // namespace kv::world
