#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// One-block DES for encoded configuration files, and MD5/SHA-1 digests as hexadecimal text.
namespace kv::base {

using DesKey = std::array<std::uint8_t, 8>;

class CryptoUtil {
public:
    CryptoUtil() = delete;

    // The key of encoded configuration files: the "configKey" setting (16 hexadecimal digits). Read from the
    // current settings on every call, so a test's Settings::setCurrent takes effect at once. Throws Error when
    // the setting is missing or malformed (the error names the setting, never its value).
    static DesKey defaultDesKey();
    // 16 hexadecimal digits to 8 bytes; nullopt for anything else.
    static std::optional<DesKey> parseDesKey(std::string_view hex);

    // Enciphers (deciphers) bytes 0 to 7 in place as one DES block in ECB mode, under the first 8 bytes of key,
    // or under defaultDesKey() when key is empty. The rest of the buffer is untouched. Throws ArgumentError,
    // leaving the buffer unchanged, when it is shorter than 8 bytes or a given key is.
    static void encryptDES(std::span<std::uint8_t> bytes, std::span<const std::uint8_t> key = {});
    static void decryptDES(std::span<std::uint8_t> bytes, std::span<const std::uint8_t> key = {});

    // Digests of all bytes as lower-case hexadecimal (32 and 40 digits).
    static std::string md5(std::span<const std::uint8_t> bytes);
    static std::string md5Str(std::string_view str);
    static std::string sha1(std::span<const std::uint8_t> bytes);
    static std::string sha1Str(std::string_view str);
    // The raw 16-byte MD5 digest.
    static std::array<std::uint8_t, 16> md5Digest(std::span<const std::uint8_t> bytes);

    // Every byte as two upper-case hexadecimal digits, no separators.
    static std::string byte2hex(std::span<const std::uint8_t> b);
};

} // namespace kv::base
