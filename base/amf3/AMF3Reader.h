#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "base/Value.h"

namespace kv::base {

// Reads one AMF 3 value into a Value. Each value starts with empty string, object and trait reference tables
// (as a stream of separately written values does).
//
// Mapping: undefined, null, booleans, 29-bit integers (Integer), doubles (Number), strings, XML (as its text),
// dates (milliseconds as a Number), byte arrays, dense arrays (array), arrays with named entries (an object:
// the named entries, then the dense ones under their index), objects (sealed members, then dynamic ones; the
// class name kept), vectors (arrays) and dictionaries (objects keyed by the keys' text forms).
//
// A value cut short reports Incomplete and consumes nothing, so the caller can read again from the same
// start once more bytes arrived. Malformed input (unknown markers, dangling references, externalizable
// classes, nesting deeper than kMaxDepth) reports Malformed with a reason; nothing throws.
// A reference to an object that is still being read is refused as malformed: it would make a cycle, and
// values are shared by reference counting. References let a few bytes stand for a huge tree (a string
// repeated a million times, arrays of arrays of the same array): a value whose size when walked as a tree
// exceeds kExpansionFactor times the bytes given plus kExpansionAllowance is refused as malformed too. So is a
// value whose memory cannot be allocated ("out of memory").
class AMF3Reader {
public:
    enum class Status { Complete, Incomplete, Malformed };
    struct Result {
        Status status = Status::Incomplete;
        Value value;
        // Bytes the value took; 0 unless Complete.
        std::size_t consumed = 0;
        std::string error;
    };

    static constexpr int kMaxDepth = 256;
    static constexpr std::uint32_t kExpansionFactor = 64;
    static constexpr std::uint64_t kExpansionAllowance = 1u << 20;

    static Result read(std::span<const std::uint8_t> bytes);
};

} // namespace kv::base
