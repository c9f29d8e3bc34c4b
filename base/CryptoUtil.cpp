/*
 * Runs single-block DES through OpenSSL's low-level calls and MD5 and SHA-1 through its EVP
 * interface, with digests written as hexadecimal text. Both DES directions share desBlock, which
 * falls back to the configured key when the caller gives none. Bad sizes and bad settings are
 * reported by exceptions, before the caller's buffer is written.
 */
#include "base/CryptoUtil.h"

#include <algorithm>

// Single DES is only in OpenSSL 3's deprecated low-level API (or the legacy provider, which may be missing at
// run time); the low-level call is always there.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/des.h>
#include <openssl/evp.h>

#include "base/Errors.h"
#include "base/Settings.h"
#include "base/TextScan.h"

namespace kv::base {
namespace {

std::span<const std::uint8_t> bytesOf(std::string_view text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The high half of a byte comes first: 0x4f gives digits[4] and digits[15], so "4f".
std::string lowerHex(const unsigned char* data, std::size_t size)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string text(size * 2, '0');
    for (std::size_t i = 0; i < size; ++i) {
        text[2 * i] = digits[data[i] >> 4];
        text[2 * i + 1] = digits[data[i] & 15];
    }
    return text;
}

// N must be the digest size of md, as EVP_Digest writes that many bytes into out: 16 for MD5, 20
// for SHA-1.
template <std::size_t N>
std::array<std::uint8_t, N> digest(const EVP_MD* md, std::span<const std::uint8_t> bytes)
{
    std::array<std::uint8_t, N> out{};
    unsigned int size = 0;
    // EVP_Digest fails only on allocation failure; the zero digest is then returned.
    EVP_Digest(bytes.data(), bytes.size(), out.data(), &size, md, nullptr);
    return out;
}

void desBlock(std::span<std::uint8_t> bytes, std::span<const std::uint8_t> key, bool encrypt)
{
    if (bytes.size() < 8)
        throw ArgumentError("DES needs a block of 8 bytes");
    DesKey keyBytes;
    if (key.empty()) {
        // Throws when the setting is missing or malformed, still before bytes is touched.
        keyBytes = CryptoUtil::defaultDesKey();
    } else {
        if (key.size() < 8)
            throw ArgumentError("DES needs a key of 8 bytes");
        // A longer key is accepted, but its bytes from the ninth on have no effect.
        std::copy_n(key.begin(), 8, keyBytes.begin());
    }
    DES_cblock keyBlock;
    std::copy(keyBytes.begin(), keyBytes.end(), keyBlock);
    DES_key_schedule schedule;
    // The unchecked call skips the parity and weak-key tests, so any 8 bytes are taken as a key.
    DES_set_key_unchecked(&keyBlock, &schedule);
    DES_cblock in;
    DES_cblock out;
    // The block is worked on in local copies and written back only once the result is complete.
    std::copy_n(bytes.begin(), 8, in);
    DES_ecb_encrypt(&in, &out, &schedule, encrypt ? DES_ENCRYPT : DES_DECRYPT);
    std::copy(out, out + 8, bytes.begin());
    // OPENSSL_cleanse is used because a plain memset of memory that is not read again may be
    // optimised away.
    OPENSSL_cleanse(&schedule, sizeof schedule);
    OPENSSL_cleanse(keyBlock, sizeof keyBlock);
}

} // namespace

std::optional<DesKey> CryptoUtil::parseDesKey(std::string_view hex)
{
    // The exact length is checked first, so the loop can read pairs of digits without testing
    // bounds.
    if (hex.size() != 16)
        return std::nullopt;
    DesKey key{};
    for (std::size_t i = 0; i < 8; ++i) {
        const int high = hexDigitValue(hex[2 * i]);
        const int low = hexDigitValue(hex[2 * i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        // Each pair makes one byte: "1f" gives 1 * 16 + 15 = 31.
        key[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return key;
}

DesKey CryptoUtil::defaultDesKey()
{
    const Settings& settings = Settings::current();
    if (!settings.has("configKey"))
        throw Error("the setting \"configKey\" is missing");
    const auto key = parseDesKey(settings.getString("configKey"));
    // Covers a wrong length as well as a character that is no hexadecimal digit.
    if (!key)
        throw Error("the setting \"configKey\" must be 16 hexadecimal digits");
    return *key;
}

void CryptoUtil::encryptDES(std::span<std::uint8_t> bytes, std::span<const std::uint8_t> key)
{
    desBlock(bytes, key, true);
}

void CryptoUtil::decryptDES(std::span<std::uint8_t> bytes, std::span<const std::uint8_t> key)
{
    desBlock(bytes, key, false);
}

std::array<std::uint8_t, 16> CryptoUtil::md5Digest(std::span<const std::uint8_t> bytes)
{
    return digest<16>(EVP_md5(), bytes);
}

std::string CryptoUtil::md5(std::span<const std::uint8_t> bytes)
{
    const auto out = md5Digest(bytes);
    return lowerHex(out.data(), out.size());
}

std::string CryptoUtil::md5Str(std::string_view str) { return md5(bytesOf(str)); }

std::string CryptoUtil::sha1(std::span<const std::uint8_t> bytes)
{
    const auto out = digest<20>(EVP_sha1(), bytes);
    return lowerHex(out.data(), out.size());
}

std::string CryptoUtil::sha1Str(std::string_view str) { return sha1(bytesOf(str)); }

// Differs from lowerHex only in letter case: 0x4f gives "4F". An empty span gives an empty text.
std::string CryptoUtil::byte2hex(std::span<const std::uint8_t> b)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text(b.size() * 2, '0');
    for (std::size_t i = 0; i < b.size(); ++i) {
        text[2 * i] = digits[b[i] >> 4];
        text[2 * i + 1] = digits[b[i] & 15];
    }
    return text;
}

} // namespace kv::base
