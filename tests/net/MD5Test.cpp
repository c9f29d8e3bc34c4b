#include <gtest/gtest.h>

#include <cstdio>

#include "net/MD5.h"

namespace kv::net {
namespace {

std::string hex(const ByteArray& b)
{
    std::string out;
    char two[3];
    for (std::uint8_t byte : b.bytes()) {
        std::snprintf(two, sizeof two, "%02x", byte);
        out += two;
    }
    return out;
}

TEST(MD5, Rfc1321Vectors)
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
        ByteArray src(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
        src.setPosition(1 % (text.size() + 1));
        const ByteArray result = MD5::hash(src);
        EXPECT_EQ(hex(result), digest);
        EXPECT_EQ(result.length(), 16u);
        EXPECT_EQ(src.length(), text.size());
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(src.data()), src.length()), text);
        EXPECT_EQ(src.position(), src.length());
    }
    EXPECT_EQ(MD5::getHashSize(), 16);
    EXPECT_EQ(MD5::getInputSize(), 64);
    EXPECT_EQ(MD5().toString(), "md5");
}

} // namespace
} // namespace kv::net
