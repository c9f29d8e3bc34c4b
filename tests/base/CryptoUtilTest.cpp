/*
 * Checks DES, MD5, SHA-1 and hex output against known results, with hex text as the common form
 * for comparing bytes. DES works in place on the caller's buffer, with a key that is either passed
 * in or read from the current Settings. Those settings are shared by the whole process, so the
 * test that changes them ends with an empty set in place. Refused calls are also checked for
 * leaving the buffer as it was.
 */
#include "base/CryptoUtil.h"

#include <algorithm>
#include <cctype>

#include <gtest/gtest.h>

#include "base/Errors.h"
#include "base/Settings.h"

namespace kv::base {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Reads two digits at a time, so "0AFF" gives 10 and 255. An odd last digit is dropped, and a pair
// that does not start with a hex digit makes std::stoi throw.
Bytes hexBytes(std::string_view hex)
{
    Bytes out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return out;
}

TEST(CryptoUtil, DesMatchesTheStandardVectorAndTouchesOnlyTheFirstBlock)
{
    const Bytes key = hexBytes("133457799BBCDFF1");
    Bytes data = hexBytes("0123456789ABCDEF");
    // Three bytes beyond the 8-byte block show where the cipher stops: they must read 010203 after
    // encrypting and again after decrypting.
    data.insert(data.end(), {1, 2, 3});
    CryptoUtil::encryptDES(data, key);
    EXPECT_EQ(CryptoUtil::byte2hex(data), "85E813540F0AB405010203");
    CryptoUtil::decryptDES(data, key);
    EXPECT_EQ(CryptoUtil::byte2hex(data), "0123456789ABCDEF010203");
}

TEST(CryptoUtil, DefaultKeyComesFromTheSettings)
{
    Settings settings;
    // The same key as in the test above, in lower case: the case of the hex digits must not change
    // the result.
    settings.set("configKey", "133457799bbcdff1");
    Settings::setCurrent(settings);
    Bytes data = hexBytes("0123456789ABCDEF");
    CryptoUtil::encryptDES(data);
    EXPECT_EQ(CryptoUtil::byte2hex(data), "85E813540F0AB405");

    // The key is looked up anew at each call, so replacing the settings is enough to make the next
    // call fail. Text that is not hex and a missing key both throw.
    settings.set("configKey", "not a key");
    Settings::setCurrent(settings);
    EXPECT_THROW(CryptoUtil::encryptDES(data), Error);
    Settings::setCurrent(Settings());
    EXPECT_THROW(CryptoUtil::decryptDES(data), Error);
    // Still the ciphertext of the one successful call: neither throwing call may have altered the
    // buffer.
    EXPECT_EQ(CryptoUtil::byte2hex(data), "85E813540F0AB405");
}

TEST(CryptoUtil, ShortBuffersAndKeysAreRefusedUnchanged)
{
    // One byte short of a DES block. The key below is likewise cut to seven of its eight bytes, so
    // each size check is met alone.
    Bytes shortData = {1, 2, 3, 4, 5, 6, 7};
    const Bytes key = hexBytes("133457799BBCDFF1");
    EXPECT_THROW(CryptoUtil::encryptDES(shortData, key), ArgumentError);
    EXPECT_EQ(shortData, (Bytes{1, 2, 3, 4, 5, 6, 7}));
    Bytes data(8, 0);
    EXPECT_THROW(CryptoUtil::decryptDES(data, std::span(key).first(7)), ArgumentError);
    EXPECT_EQ(data, Bytes(8, 0));
}

TEST(CryptoUtil, Md5Rfc1321Vectors)
{
    const std::pair<std::string, std::string> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& [text, digest] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(CryptoUtil::md5Str(text), digest);
        // byte2hex writes capitals while md5Str writes small letters, so the raw digest is lowered
        // before both are held against the same text.
        std::string raw = CryptoUtil::byte2hex(CryptoUtil::md5Digest(Bytes(text.begin(), text.end())));
        std::transform(raw.begin(), raw.end(), raw.begin(), [](unsigned char c) { return std::tolower(c); });
        EXPECT_EQ(raw, digest);
    }
}

TEST(CryptoUtil, DigestsAndHex)
{
    EXPECT_EQ(CryptoUtil::md5Str(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(CryptoUtil::md5Str("abc"), "900150983cd24fb0d6963f7d28e17f72");
    // The text is hashed as its UTF-8 bytes, three for each of the two characters.
    EXPECT_EQ(CryptoUtil::md5Str("密码"), CryptoUtil::md5(Bytes{0xE5, 0xAF, 0x86, 0xE7, 0xA0, 0x81}));
    EXPECT_EQ(CryptoUtil::sha1Str("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(CryptoUtil::sha1(Bytes{}), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    EXPECT_EQ(CryptoUtil::byte2hex(Bytes{10, 255}), "0AFF");
    EXPECT_EQ(CryptoUtil::byte2hex(Bytes{}), "");
}

} // namespace
} // namespace kv::base
