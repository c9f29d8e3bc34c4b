/*
 * Decodes one AMF3 value from the start of a byte span and reports it as complete, cut short or
 * malformed. The parser recurses: value() accounts for depth and size, valueOf() picks a reader by
 * marker, and container readers call value() again. Strings, referable values and class traits
 * enter three tables that later references index, so entries must be added in stream order.
 * Failures travel as exceptions that read() turns into a status. Each read() starts a new parser,
 * so an incomplete value has to be read again from its first byte.
 */
#include "base/amf3/AMF3Reader.h"

#include <bit>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "base/amf3/AMF3Markers.h"

namespace kv::base {
namespace {

using namespace amf3;

// Thrown when the bytes end before the value does; the same bytes with more behind them may still
// decode.
struct NeedMore { };
// Thrown when no further bytes could make the value acceptable.
struct Bad {
    std::string why;
};

// The shape of a class: its name, the members whose values follow in fixed order, and whether
// freely named members come after them.
struct Traits {
    std::string className;
    bool dynamic = false;
    std::vector<std::string> sealed;
};

// Serves a single top-level value: position, depth, budget and tables are never reset.
class Parser {
public:
    // The budget grows with the input, and the allowance leaves room for short inputs. The factor
    // is widened first so that the product is computed in 64 bits.
    explicit Parser(std::span<const std::uint8_t> data)
        : m_data(data)
        , m_budget(std::uint64_t{AMF3Reader::kExpansionFactor} * data.size() + AMF3Reader::kExpansionAllowance)
    {
    }

    std::size_t position() const { return m_pos; }

    Value value()
    {
        // Each level of nesting uses stack, so the limit is checked before anything of the value
        // is read.
        if (++m_depth > AMF3Reader::kMaxDepth)
            throw Bad{"nesting deeper than " + std::to_string(AMF3Reader::kMaxDepth)};
        charge(1);
        Value result = valueOf(byte());
        --m_depth;
        return result;
    }

private:
    Value valueOf(std::uint8_t marker)
    {
        switch (marker) {
        case kUndefined:
            return Value();
        case kNull:
            return Value(nullptr);
        case kFalse:
            return Value(false);
        case kTrue:
            return Value(true);
        case kInteger: {
            std::int64_t v = u29();
            // Bit 28 is the sign of a 29-bit integer. Subtracting 2^29 extends it: 0x1FFFFFFF
            // becomes -1 and 0x10000000 becomes kMinInteger.
            if (v & 0x10000000)
                v -= 0x20000000;
            return Value(v);
        }
        case kDouble:
            return Value(readDouble());
        case kString:
            return Value(stringBody());
        case kXmlDocument:
        case kXml:
            return xml();
        case kDate:
            return date();
        case kArray:
            return array();
        case kObject:
            return object();
        case kByteArray:
            return byteArray();
        case kVectorInt:
        case kVectorUint:
        case kVectorDouble:
        case kVectorObject:
            return vector(marker);
        case kDictionary:
            return dictionary();
        default:
            throw Bad{"unknown type marker " + std::to_string(marker)};
        }
    }

    // Counts what the value holds when walked as a tree: one per value, plus the bytes of every string and XML text
    // (a reference repeats them), plus the whole size of every referenced object.
    void charge(std::uint64_t units)
    {
        m_produced += units;
        if (m_produced > m_budget)
            throw Bad{"value too large when expanded"};
    }

    void need(std::size_t count) const
    {
        // m_pos never passes the end, so this subtraction cannot wrap, whereas m_pos + count might
        // overflow.
        if (m_data.size() - m_pos < count)
            throw NeedMore{};
    }
    std::size_t remaining() const { return m_data.size() - m_pos; }

    std::uint8_t byte()
    {
        need(1);
        return m_data[m_pos++];
    }

    // Seven bits per byte, highest group first, with the top bit meaning that another byte
    // follows: 0x81 0x00 gives 128.
    std::uint32_t u29()
    {
        std::uint32_t result = 0;
        for (int i = 0; i < 3; ++i) {
            const std::uint8_t b = byte();
            result = (result << 7) | (b & 0x7F);
            if (!(b & 0x80))
                return result;
        }
        // The fourth byte has no continuation flag and gives all eight bits, making 3 * 7 + 8 =
        // 29.
        return (result << 8) | byte();
    }

    double readDouble()
    {
        // One check covers the eight unchecked reads below, which take the high byte first.
        need(8);
        std::uint64_t bits = 0;
        for (int i = 0; i < 8; ++i)
            bits = (bits << 8) | m_data[m_pos++];
        return std::bit_cast<double>(bits);
    }

    std::string rawText(std::size_t length)
    {
        need(length);
        std::string text(reinterpret_cast<const char*>(m_data.data() + m_pos), length);
        m_pos += length;
        return text;
    }

    // A set low bit means inline text with its byte length above it; a clear one means an index
    // into the string table. Header 7 announces three bytes, header 4 names string 2.
    std::string stringBody()
    {
        const std::uint32_t header = u29();
        if (!(header & 1)) {
            const std::uint32_t index = header >> 1;
            if (index >= m_strings.size())
                throw Bad{"string reference " + std::to_string(index) + " out of range"};
            // Charged before the copy is made, so repeated references to a long string stop at the
            // budget.
            charge(m_strings[index].size());
            return m_strings[index];
        }
        std::string text = rawText(header >> 1);
        charge(text.size());
        // The format gives empty strings no table entry; adding one would shift the index of every
        // later string.
        if (!text.empty())
            m_strings.push_back(text);
        return text;
    }

    // Reads the header of a referencable value: either the referenced value (returned through `found`) or
    // the inline header's upper bits.
    bool objectReference(std::uint32_t& header, Value& found)
    {
        header = u29();
        if (header & 1) {
            header >>= 1;
            return false;
        }
        const std::uint32_t index = header >> 1;
        if (index >= m_objects.size())
            throw Bad{"object reference " + std::to_string(index) + " out of range"};
        const Slot& slot = m_objects[index];
        // Such a reference would make the value contain itself, and its expanded size is not known
        // until finish() runs.
        if (!slot.complete)
            throw Bad{"reference to an object still being read"};
        // References nest, so cost multiplies: an array worth 1000 units that is named ten times
        // adds 10000, and a reference to the container holding those adds them all again.
        charge(slot.expanded);
        found = slot.value;
        return true;
    }

    // Returns an index rather than a reference, because nested values push more slots and may move
    // the vector's storage.
    std::size_t reserveObject()
    {
        m_objects.push_back(Slot{Value(), false, m_produced, 0});
        return m_objects.size() - 1;
    }

    Value finish(std::size_t index, Value value)
    {
        Slot& slot = m_objects[index];
        slot.value = value;
        slot.complete = true;
        // The value's own unit was charged before the slot was taken, so an array of three
        // integers records 3. A later reference pays its own unit plus 3, the same total as the
        // first reading.
        slot.expanded = m_produced - slot.start;
        return value;
    }

    // A value the stream may name again: a reference returns the earlier one; a new one takes the next slot
    // before its content is read, as the format numbers them in the order they begin.
    template <class Read>
    Value referable(Read&& read)
    {
        std::uint32_t header = 0;
        Value found;
        if (objectReference(header, found))
            return found;
        const std::size_t slot = reserveObject();
        return finish(slot, read(header));
    }

    Value xml()
    {
        return referable([this](std::uint32_t header) {
            // Charged like a string: every reference to it copies the whole text.
            std::string text = rawText(header);
            charge(text.size());
            return Value(std::move(text));
        });
    }

    Value date()
    {
        // The header's upper bits are ignored for a date. The result is a plain number, no longer
        // distinguishable from a double.
        return referable([this](std::uint32_t) { return Value(readDouble()); });
    }

    Value byteArray()
    {
        return referable([this](std::uint32_t header) {
            // Must come before the iterators are formed, since they may not point past the span.
            // The bytes are not charged because references share this one buffer.
            need(header);
            Bytes bytes(m_data.begin() + static_cast<std::ptrdiff_t>(m_pos),
                        m_data.begin() + static_cast<std::ptrdiff_t>(m_pos + header));
            m_pos += header;
            return Value::bytes(std::move(bytes));
        });
    }

    Value array()
    {
        return referable([this](std::uint32_t length) {
            std::shared_ptr<ValueObject> named;
            // The named part comes first and ends at an empty key. If it holds anything, the whole
            // array becomes an object: name "a" with two elements gives the keys "a", "0" and "1".
            for (std::string key = stringBody(); !key.empty(); key = stringBody()) {
                if (!named)
                    named = std::make_shared<ValueObject>();
                named->set(key, value());
            }
            // Every element takes at least one byte: a longer count cannot be complete yet.
            if (length > remaining())
                throw NeedMore{};
            if (named) {
                for (std::uint32_t i = 0; i < length; ++i)
                    named->set(std::to_string(i), value());
                return Value(std::move(named));
            }
            auto items = std::make_shared<ValueArray>();
            // The length is at most the number of bytes left, so the reservation stays in
            // proportion to the input.
            items->reserve(length);
            for (std::uint32_t i = 0; i < length; ++i)
                items->push_back(value());
            return Value(std::move(items));
        });
    }

    // Does not use referable() because the header also describes the traits, which are read before
    // the object takes its slot.
    Value object()
    {
        std::uint32_t header = 0;
        Value found;
        if (objectReference(header, found))
            return found;
        // Shared, not copied: later objects of the same class refer to the same traits.
        std::shared_ptr<const Traits> traits;
        // With the reference bit gone, bit 0 marks inline traits, bit 1 an externalizable class
        // and bit 2 dynamic members, and the rest counts sealed names. A raw header of 0x23
        // arrives as 0x11: inline, not dynamic, two sealed names.
        if (!(header & 1)) {
            const std::uint32_t index = header >> 1;
            if (index >= m_traits.size())
                throw Bad{"traits reference " + std::to_string(index) + " out of range"};
            traits = m_traits[index];
        } else if (header & 2) {
            // An externalizable body has a layout known only to its class, so it cannot be skipped
            // either. If the name itself is cut off, NeedMore is thrown first and the value counts
            // as incomplete.
            throw Bad{"externalizable class \"" + stringBody() + "\" is not supported"};
        } else {
            auto inlineTraits = std::make_shared<Traits>();
            inlineTraits->dynamic = (header & 4) != 0;
            const std::uint32_t sealedCount = header >> 3;
            inlineTraits->className = stringBody();
            // Each name takes at least one byte, so a larger count cannot be satisfied yet.
            if (sealedCount > remaining())
                throw NeedMore{};
            for (std::uint32_t i = 0; i < sealedCount; ++i)
                inlineTraits->sealed.push_back(stringBody());
            traits = inlineTraits;
            m_traits.push_back(traits);
        }
        const std::size_t slot = reserveObject();
        auto object = std::make_shared<ValueObject>();
        object->className = traits->className;
        for (const std::string& name : traits->sealed) {
            // The traits hold each name once, but every object stores its own copy, so each object
            // pays for the names again.
            charge(name.size());
            object->set(name, value());
        }
        if (traits->dynamic) {
            for (std::string key = stringBody(); !key.empty(); key = stringBody())
                object->set(key, value());
        }
        return finish(slot, Value(std::move(object)));
    }

    Value vector(std::uint8_t marker)
    {
        return referable([this, marker](std::uint32_t length) {
            byte(); // fixed-length flag
            auto items = std::make_shared<ValueArray>();
            if (marker == kVectorObject) {
                // The name is dropped but must be read, both to move past it and because it may
                // add an entry to the string table.
                stringBody(); // element type name
                if (length > remaining())
                    throw NeedMore{};
                items->reserve(length);
                for (std::uint32_t i = 0; i < length; ++i)
                    items->push_back(value());
                return Value(std::move(items));
            }
            const std::size_t width = marker == kVectorDouble ? 8 : 4;
            // Checks all elements at once, which lets the loop below index m_data directly.
            need(std::size_t{length} * width);
            items->reserve(length);
            for (std::uint32_t i = 0; i < length; ++i) {
                if (marker == kVectorDouble) {
                    items->push_back(Value(readDouble()));
                    continue;
                }
                std::uint32_t bits = 0;
                for (int b = 0; b < 4; ++b)
                    bits = (bits << 8) | m_data[m_pos++];
                // The step through int32_t extends the sign: 0xFFFFFFFF is -1 in an int vector and
                // 4294967295 in a uint one.
                if (marker == kVectorInt)
                    items->push_back(Value(static_cast<std::int64_t>(static_cast<std::int32_t>(bits))));
                else
                    items->push_back(Value(static_cast<std::int64_t>(bits)));
            }
            return Value(std::move(items));
        });
    }

    Value dictionary()
    {
        return referable([this](std::uint32_t length) {
            byte(); // weak-keys flag
            if (length > remaining())
                throw NeedMore{};
            auto object = std::make_shared<ValueObject>();
            for (std::uint32_t i = 0; i < length; ++i) {
                const Value key = value();
                // Keys are stored as text, and every object would turn into the same "[object
                // Object]", merging separate entries.
                if (key.isArray() || key.isObject() || key.isByteArray())
                    throw Bad{"dictionary key that is not a plain value"};
                // Keys with equal text share an entry, so the number 1 and the string "1" end up
                // as one, holding the later value.
                object->set(key.toString(), value());
            }
            return Value(std::move(object));
        });
    }

    std::span<const std::uint8_t> m_data;
    std::size_t m_pos = 0;
    int m_depth = 0;
    struct Slot {
        Value value;
        bool complete = false;
        std::uint64_t start = 0; // m_produced when it began
        std::uint64_t expanded = 0; // what it adds to m_produced wherever it is referenced
    };

    // Units charged so far; it only grows, and slots measure their size as a difference of two
    // readings.
    std::uint64_t m_produced = 0;
    std::uint64_t m_budget;
    std::vector<std::string> m_strings;
    std::vector<Slot> m_objects;
    std::vector<std::shared_ptr<const Traits>> m_traits;
};

} // namespace

// Bytes behind the value are left alone: consumed, set only on completion, tells the caller where
// the next one starts.
AMF3Reader::Result AMF3Reader::read(std::span<const std::uint8_t> bytes)
{
    Result result;
    Parser parser(bytes);
    try {
        result.value = parser.value();
        result.status = Status::Complete;
        result.consumed = parser.position();
    } catch (const NeedMore&) {
        result.status = Status::Incomplete;
    } catch (const Bad& bad) {
        result.status = Status::Malformed;
        result.error = bad.why;
    } catch (const std::bad_alloc&) {
        // Within the expansion budget and still too big for this machine: refuse the value, keep the process.
        result = Result{};
        result.status = Status::Malformed;
        result.error = "out of memory";
    }
    return result;
}

} // namespace kv::base
