#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace kv::base {

// Finds where one AMF 3 value ends without building it, resuming where the last call stopped: a value that
// arrives in pieces is walked once in all, however many pieces it comes in. Give it the bytes from the
// value's start each time (the same bytes plus whatever arrived since); reset() before the next value.
//
// It follows the framing only (markers, lengths, counts, the traits a later object refers to); references
// and limits are AMF3Reader's to check, which reads the value once the scanner has found its end.
class AMF3Scanner {
public:
    enum class Status { Complete, Incomplete, Malformed };

    Status scan(std::span<const std::uint8_t> value);
    // The value's length in bytes once Complete; how far the scan has got otherwise.
    std::size_t scanned() const { return m_pos; }
    const std::string& error() const { return m_error; }
    void reset();

private:
    enum class Expect : std::uint8_t {
        Values, // `count` values
        Keys, // name and value pairs up to the empty name
        Strings, // `count` string bodies (a class name and sealed member names)
        Skip, // `count` raw bytes
    };
    struct Frame {
        Expect expect;
        std::uint64_t count;
    };
    struct Traits {
        std::uint32_t sealed;
        bool dynamic;
    };

    // One step of at most a few header bytes; false when they have not all arrived.
    bool step(std::span<const std::uint8_t> data);
    bool valueHead(std::span<const std::uint8_t> data);
    void push(Expect expect, std::uint64_t count);
    void fail(std::string why);

    std::size_t m_pos = 0;
    bool m_started = false;
    std::vector<Frame> m_stack;
    std::vector<Traits> m_traits;
    std::string m_error;
};

} // namespace kv::base
