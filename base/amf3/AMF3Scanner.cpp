/*
 * Walks the framing of one value with an explicit stack of frames, each saying what comes next and
 * how many. scan() seeds the stack with one value and runs step() until it is empty; valueHead()
 * swaps a container's head for frames covering its contents, pushed in reverse so that the first
 * part on the wire is on top. m_pos moves only over complete heads and skipped bytes, so a scan
 * that runs short resumes from the kept stack and position.
 */
#include "base/amf3/AMF3Scanner.h"

#include <algorithm>

#include "base/amf3/AMF3Markers.h"
#include "base/amf3/AMF3Reader.h"

namespace kv::base {
namespace {

using namespace amf3;

// An open container keeps at most two frames (its names, its values) while a value inside it is open, and the
// innermost adds a few passing ones: a deeper stack has more containers open than AMF3Reader accepts. The
// scanner itself is not recursive; the bound keeps a hostile value's stack small.
constexpr std::size_t kMaxFrames = 2 * (AMF3Reader::kMaxDepth + 1) + 8;

// Gathers seven bits a byte, highest first, while the top bit says more follow: 0x81 0x00 gives (1
// << 7) | 0 = 128. `at` moves even when the bytes run out, so callers pass a copy of m_pos and
// store it back only on success.
bool u29(std::span<const std::uint8_t> data, std::size_t& at, std::uint32_t& out)
{
    std::uint32_t result = 0;
    for (int i = 0; i < 4; ++i) {
        if (at >= data.size())
            return false;
        const std::uint8_t b = data[at++];
        // A fourth byte has no continuation bit and gives all eight bits, 3 * 7 + 8 = 29 in total.
        if (i == 3) {
            out = (result << 8) | b;
            return true;
        }
        result = (result << 7) | (b & 0x7F);
        if (!(b & 0x80)) {
            out = result;
            return true;
        }
    }
    return false;
}

} // namespace

void AMF3Scanner::reset()
{
    m_pos = 0;
    m_started = false;
    m_stack.clear();
    m_traits.clear();
    m_error.clear();
}

AMF3Scanner::Status AMF3Scanner::scan(std::span<const std::uint8_t> value)
{
    // An error stays until reset(), since the stack may have been left half changed.
    if (!m_error.empty())
        return Status::Malformed;
    if (!m_started) {
        m_started = true;
        // Pushed once per value. After Complete the stack is empty, so a further call reads
        // nothing until reset().
        push(Expect::Values, 1);
    }
    while (!m_stack.empty()) {
        if (!step(value))
            return m_error.empty() ? Status::Incomplete : Status::Malformed;
    }
    return Status::Complete;
}

void AMF3Scanner::push(Expect expect, std::uint64_t count)
{
    // Failure shows only in m_error, which is why callers return m_error.empty() after pushing. A
    // push may also move the stack's storage, so no Frame reference may be used after it.
    if (m_stack.size() >= kMaxFrames) {
        fail("nesting deeper than " + std::to_string(AMF3Reader::kMaxDepth));
        return;
    }
    m_stack.push_back(Frame{expect, count});
}

void AMF3Scanner::fail(std::string why)
{
    if (m_error.empty())
        m_error = std::move(why);
}

bool AMF3Scanner::step(std::span<const std::uint8_t> data)
{
    Frame& top = m_stack.back();
    // Frames pushed for empty lists leave here. A Keys frame has a count of 0 throughout and ends
    // only at the empty name.
    if (top.count == 0 && top.expect != Expect::Keys) {
        m_stack.pop_back();
        return true;
    }
    switch (top.expect) {
    case Expect::Skip: {
        const std::uint64_t available = data.size() - std::min(data.size(), m_pos);
        if (available == 0)
            return false;
        // Takes whatever part has arrived: with 4 of 10 bytes there, m_pos moves by 4 and 6 stay
        // owed for a later call.
        const std::uint64_t taken = std::min(available, top.count);
        m_pos += static_cast<std::size_t>(taken);
        top.count -= taken;
        return true;
    }
    case Expect::Strings:
    case Expect::Keys: {
        std::size_t at = m_pos;
        std::uint32_t header = 0;
        if (!u29(data, at, header))
            return false;
        m_pos = at;
        // A set low bit means an inline body with its length above it (0x07 is 3 bytes); a clear
        // one is a reference, which has no body.
        const std::uint32_t length = (header & 1) ? header >> 1 : 0;
        if (top.expect == Expect::Strings) {
            --top.count;
        } else if (header == 1) {
            m_stack.pop_back(); // the empty name ends the list
            return true;
        } else {
            // The member's value goes below the skip for its name, and the Keys frame stays under
            // both to read the next name.
            push(Expect::Values, 1);
        }
        if (length > 0)
            push(Expect::Skip, length);
        return m_error.empty();
    }
    case Expect::Values:
        return valueHead(data);
    }
    return false;
}

// Needs a Values frame with a count above zero on top, which step() ensures. Until the whole head
// has arrived nothing is changed, so the marker is read again on the next call.
bool AMF3Scanner::valueHead(std::span<const std::uint8_t> data)
{
    std::size_t at = m_pos;
    if (at >= data.size())
        return false;
    const std::uint8_t marker = data[at++];
    std::uint32_t header = 0;
    // The head is all there: this value is taken off its frame before what it holds goes on the stack.
    auto headDone = [&] {
        m_pos = at;
        // Dropping a used-up frame at once, before its last value's contents are pushed, keeps the
        // stack within two frames per open container.
        if (--m_stack.back().count == 0)
            m_stack.pop_back();
    };
    switch (marker) {
    case kUndefined:
    case kNull:
    case kFalse:
    case kTrue:
        headDone();
        return true;
    case kInteger:
        if (!u29(data, at, header))
            return false;
        headDone();
        return true;
    case kDouble:
        if (data.size() - at < 8)
            return false;
        at += 8;
        headDone();
        return true;
    case kString:
    case kXmlDocument:
    case kXml:
    case kByteArray:
    case kDate: {
        if (!u29(data, at, header))
            return false;
        headDone();
        if (header & 1) {
            // A date's upper header bits hold no length; its body is one 8-byte double.
            const std::uint64_t length = marker == kDate ? 8 : header >> 1;
            if (length > 0)
                push(Expect::Skip, length);
        }
        return m_error.empty();
    }
    case kArray:
        if (!u29(data, at, header))
            return false;
        headDone();
        if (header & 1) {
            push(Expect::Values, header >> 1);
            // Named entries precede the dense values, so their frame goes on top.
            push(Expect::Keys, 0);
        }
        return m_error.empty();
    case kObject: {
        if (!u29(data, at, header))
            return false;
        if (!(header & 1)) {
            headDone();
            return true;
        }
        const std::uint32_t rest = header >> 1;
        // The second bit clear means traits seen earlier: header 0x05 gives rest 2 and index 1.
        if (!(rest & 1)) {
            const std::uint32_t index = rest >> 1;
            if (index >= m_traits.size()) {
                fail("traits reference " + std::to_string(index) + " out of range");
                return false;
            }
            const Traits traits = m_traits[index];
            headDone();
            if (traits.dynamic)
                push(Expect::Keys, 0);
            push(Expect::Values, traits.sealed);
            return m_error.empty();
        }
        if (rest & 2) {
            fail("externalizable classes are not supported");
            return false;
        }
        // Header 0x2B gives rest 21: inline traits, dynamic, 21 >> 3 = 2 sealed members.
        const Traits traits{rest >> 3, (rest & 4) != 0};
        // Recorded before the members are walked, so an object nested inside can already refer to
        // these traits.
        m_traits.push_back(traits);
        headDone();
        if (traits.dynamic)
            push(Expect::Keys, 0);
        push(Expect::Values, traits.sealed);
        push(Expect::Strings, std::uint64_t{1} + traits.sealed); // class name, then the sealed names
        return m_error.empty();
    }
    case kVectorInt:
    case kVectorUint:
    case kVectorDouble:
    case kVectorObject:
    case kDictionary: {
        if (!u29(data, at, header))
            return false;
        if (!(header & 1)) {
            headDone();
            return true;
        }
        if (at >= data.size()) // the fixed-length or weak-keys flag
            return false;
        ++at;
        headDone();
        const std::uint64_t length = header >> 1;
        if (marker == kDictionary) {
            // Keys and values are both full values, hence two per entry; the 64-bit length keeps
            // the product from overflowing.
            push(Expect::Values, 2 * length);
        } else if (marker == kVectorObject) {
            push(Expect::Values, length);
            push(Expect::Strings, 1); // the element type name
        } else if (length > 0) {
            push(Expect::Skip, length * (marker == kVectorDouble ? 8 : 4));
        }
        return m_error.empty();
    }
    default:
        fail("unknown type marker " + std::to_string(marker));
        return false;
    }
}

} // namespace kv::base
