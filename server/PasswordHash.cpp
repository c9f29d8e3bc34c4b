/*
 * Turns passwords into salted PBKDF2 keys and checks a password by deriving its key again.
 * credential() packs iteration count, salt and key into one string, which verifyCredential()
 * splits and hands to verify(). Salts and keys pass between these methods as hexadecimal text, and
 * derive() turns the salt back into bytes. A salt or credential that cannot be read gives an empty
 * result or false, while a failing random source throws.
 */
#include "server/PasswordHash.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <charconv>
#include <optional>
#include <stdexcept>
#include <vector>

#include "base/TextScan.h"

namespace kv::world {
namespace {

std::string toHex(const std::uint8_t* bytes, std::size_t size)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        out += kDigits[bytes[i] >> 4];
        out += kDigits[bytes[i] & 15];
    }
    return out;
}

std::optional<std::vector<std::uint8_t>> fromHex(std::string_view hex)
{
    // An empty salt is refused as well, so derive() does not run without one.
    if (hex.empty() || hex.size() % 2 != 0)
        return std::nullopt;
    std::vector<std::uint8_t> out;
    out.reserve(hex.size() / 2);
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = base::hexDigitValue(hex[i]);
        const int low = base::hexDigitValue(hex[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        out.push_back(static_cast<std::uint8_t>(high * 16 + low));
    }
    return out;
}

} // namespace

std::string PasswordHash::randomHex(std::size_t bytes)
{
    std::vector<std::uint8_t> buffer(bytes);
    // The buffer starts as zeros; throwing on failure keeps those from being returned as a salt or
    // session id.
    if (RAND_bytes(buffer.data(), static_cast<int>(buffer.size())) != 1)
        throw std::runtime_error("no random bytes from OpenSSL");
    return toHex(buffer.data(), buffer.size());
}

std::string PasswordHash::newSalt() { return randomHex(16); }

std::string PasswordHash::derive(std::string_view password, std::string_view saltHex, std::int32_t iterations)
{
    const auto salt = fromHex(saltHex);
    if (!salt || iterations < 1)
        return {};
    std::array<std::uint8_t, 32> key{};
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt->data(),
                          static_cast<int>(salt->size()), iterations, EVP_sha256(), static_cast<int>(key.size()),
                          key.data()) != 1)
        return {};
    return toHex(key.data(), key.size());
}

bool PasswordHash::verify(std::string_view password, std::string_view saltHex, std::int32_t iterations,
                          std::string_view expectedHex)
{
    const std::string actual = derive(password, saltHex, iterations);
    // derive() reports failure as an empty string, which would otherwise match an empty expected
    // key. The sizes must agree first because CRYPTO_memcmp reads the same length from both sides.
    return !actual.empty() && actual.size() == expectedHex.size() &&
           CRYPTO_memcmp(actual.data(), expectedHex.data(), actual.size()) == 0;
}

std::string PasswordHash::credential(std::string_view password, std::int32_t iterations)
{
    const std::string salt = newSalt();
    return "pbkdf2:" + std::to_string(iterations) + ":" + salt + ":" + derive(password, salt, iterations);
}

bool PasswordHash::verifyCredential(std::string_view password, std::string_view credential)
{
    constexpr std::string_view kScheme = "pbkdf2:";
    if (!credential.starts_with(kScheme))
        return false;
    credential.remove_prefix(kScheme.size());
    const std::size_t first = credential.find(':');
    // With no first colon, first + 1 would wrap to 0, so the second search is skipped and npos
    // carried on.
    const std::size_t second = first == std::string_view::npos ? first : credential.find(':', first + 1);
    if (second == std::string_view::npos)
        return false;
    std::int32_t iterations = 0;
    const std::string_view count = credential.substr(0, first);
    // Parsing stops at the first character that is no digit, so "20000x" is caught by the end
    // check below, and a number too large for 32 bits by the error.
    const auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), iterations);
    // A bound on the work a setting can ask of each login.
    if (error != std::errc() || end != count.data() + count.size() || iterations < 1 || iterations > 10'000'000)
        return false;
    // For "20000:ab:cd" first is 5 and second is 8, giving the salt "ab" and the key "cd".
    return verify(password, credential.substr(first + 1, second - first - 1), iterations,
                  credential.substr(second + 1));
}

} // namespace kv::world
