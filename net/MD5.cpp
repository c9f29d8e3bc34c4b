/*
 * Computes MD5 digests through OpenSSL's one-shot EVP_Digest; hash() runs the ByteArray's bytes
 * through digest(), and a failed call or a size other than 16 throws instead of returning a
 * partial result.
 */
#include "net/MD5.h"

#include <openssl/evp.h>

#include "base/Errors.h"

namespace kv::net {

std::array<std::uint8_t, 16> MD5::digest(std::span<const std::uint8_t> bytes)
{
    std::array<std::uint8_t, 16> out{};
    unsigned int size = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), out.data(), &size, EVP_md5(), nullptr) != 1 || size != out.size())
        throw base::Error("MD5 digest failed");
    return out;
}

ByteArray MD5::hash(ByteArray& src)
{
    const auto d = digest(src.bytes());
    src.setPosition(src.length());
    ByteArray result(d.data(), d.size());
    return result;
}

} // namespace kv::net
