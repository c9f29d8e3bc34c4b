#pragma once

#include <cstdint>

// The type markers and limits of the AMF 3 value encoding.
namespace kv::base::amf3 {

enum Marker : std::uint8_t {
    kUndefined = 0x00,
    kNull = 0x01,
    kFalse = 0x02,
    kTrue = 0x03,
    kInteger = 0x04,
    kDouble = 0x05,
    kString = 0x06,
    kXmlDocument = 0x07,
    kDate = 0x08,
    kArray = 0x09,
    kObject = 0x0A,
    kXml = 0x0B,
    kByteArray = 0x0C,
    kVectorInt = 0x0D,
    kVectorUint = 0x0E,
    kVectorDouble = 0x0F,
    kVectorObject = 0x10,
    kDictionary = 0x11,
};

// Integers in [kMinInteger, kMaxInteger] travel as 29-bit integers, everything else as doubles.
inline constexpr std::int64_t kMinInteger = -(std::int64_t{1} << 28);
inline constexpr std::int64_t kMaxInteger = (std::int64_t{1} << 28) - 1;
// Lengths, counts and reference indices are 28-bit.
inline constexpr std::uint32_t kMaxLength = (std::uint32_t{1} << 28) - 1;

} // namespace kv::base::amf3
