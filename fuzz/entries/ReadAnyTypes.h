#pragma once

#include <span>
#include <string_view>

namespace kv::fuzz {

// One type descriptor of ByteArrayEx::readAny: the data type and its array or map parameters.
struct ReadAnyType {
    std::string_view data = {};
    std::string_view array = {};
    std::string_view key = {};
    std::string_view value = {};
};

// The descriptors the readAny target picks from by its input's first byte (index modulo the count), and its
// seeds are written with: every scalar, the array and map shapes the message catalogue uses, and records.
std::span<const ReadAnyType> readAnyTypes();

} // namespace kv::fuzz
