#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/Value.h"

namespace kv::base {

// Writes Values in the AMF 3 encoding, appending to one buffer. Each write() starts with empty reference
// tables, so every value can be read on its own.
//
// Mapping: undefined, null, booleans; integers in the 29-bit range as integers, other numbers as doubles;
// strings (non-empty ones by reference after their first appearance); byte arrays; arrays as dense arrays;
// objects as dynamic objects with their class name (traits by reference after their first appearance). An
// object with a member named "" (which would end the dynamic members) sends the members up to and including
// it as sealed members of traits of its own and the rest as dynamic ones, so it reads back the same.
// An array, object or byte array met again within one value (shared, or a cycle) is written as a reference.
class AMF3Writer {
public:
    void write(const Value& value);

    const Bytes& bytes() const { return m_out; }
    Bytes take() { return std::move(m_out); }

    // One value, as a fresh buffer. A string, array or byte array longer than 2^28 - 1, or more than 2^25 - 1
    // sealed members, throws RangeError.
    static Bytes encode(const Value& value);

private:
    // What the traits header's sealed-member count holds.
    static constexpr std::size_t kMaxSealedMembers = 0x1FFFFFF;

    void writeValue(const Value& value);
    void writeU29(std::uint32_t value);
    void writeDouble(double value);
    void writeStringBody(std::string_view text);
    // True when the reference was written.
    bool writeObjectReference(const void* identity);

    Bytes m_out;
    std::unordered_map<std::string, std::uint32_t> m_strings;
    std::unordered_map<const void*, std::uint32_t> m_objects;
    // The traits of dynamic-only objects by class name, with their index among all the traits written.
    std::unordered_map<std::string, std::uint32_t> m_traits;
    std::uint32_t m_traitCount = 0;
};

} // namespace kv::base
