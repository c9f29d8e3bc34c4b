#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "net/ByteArray.h"

namespace kv::net {

// The standard MD5 digest (RFC 1321).
class MD5 {
public:
    static constexpr std::int32_t HASH_SIZE = 16;

    // The digest of the whole contents of `src`, whatever its position; leaves `src`'s position at its end.
    static ByteArray hash(ByteArray& src);
    static std::array<std::uint8_t, 16> digest(std::span<const std::uint8_t> bytes);
    static std::int32_t getHashSize() { return HASH_SIZE; }
    static std::int32_t getInputSize() { return 64; }
    std::string toString() const { return "md5"; }
};

} // namespace kv::net
