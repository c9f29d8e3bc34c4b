/*
 * Encodes a Value tree depth first into m_out: writeValue() emits a marker and then the contents,
 * calling itself for the members of arrays and objects. Strings, objects and traits are numbered
 * in the order they first appear, and that numbering must match what a reader builds, or later
 * references point at the wrong entry. write() clears the tables, so the numbers hold within one
 * value only.
 */
#include "base/amf3/AMF3Writer.h"

#include <algorithm>
#include <bit>

#include "base/Errors.h"
#include "base/amf3/AMF3Markers.h"

namespace kv::base {

using namespace amf3;

Bytes AMF3Writer::encode(const Value& value)
{
    AMF3Writer writer;
    writer.write(value);
    return writer.take();
}

void AMF3Writer::write(const Value& value)
{
    // Cleared before writing instead of after, so entries left by a write that threw cannot be
    // referred to by the next value.
    m_strings.clear();
    m_objects.clear();
    m_traits.clear();
    m_traitCount = 0;
    const std::size_t start = m_out.size();
    try {
        writeValue(value);
    } catch (...) {
        m_out.resize(start); // nothing of a value that cannot be written stays behind
        throw;
    }
}

void AMF3Writer::writeU29(std::uint32_t value)
{
    // Checked before any byte is appended. Smaller values take fewer bytes, highest bits first:
    // 300 becomes 0x82 0x2C, that is 2 * 128 + 44.
    if (value > 0x1FFFFFFF)
        throw RangeError("AMF3 integer out of range: " + std::to_string(value));
    if (value < 0x80) {
        m_out.push_back(static_cast<std::uint8_t>(value));
    } else if (value < 0x4000) {
        m_out.push_back(static_cast<std::uint8_t>((value >> 7) | 0x80));
        m_out.push_back(static_cast<std::uint8_t>(value & 0x7F));
    } else if (value < 0x200000) {
        m_out.push_back(static_cast<std::uint8_t>((value >> 14) | 0x80));
        m_out.push_back(static_cast<std::uint8_t>(((value >> 7) & 0x7F) | 0x80));
        m_out.push_back(static_cast<std::uint8_t>(value & 0x7F));
    } else {
        // The last of four bytes carries eight bits, so the shifts are 22, 15 and 8 here: 0x200000
        // becomes 80 C0 80 00 in hex.
        m_out.push_back(static_cast<std::uint8_t>((value >> 22) | 0x80));
        m_out.push_back(static_cast<std::uint8_t>(((value >> 15) & 0x7F) | 0x80));
        m_out.push_back(static_cast<std::uint8_t>(((value >> 8) & 0x7F) | 0x80));
        m_out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    }
}

void AMF3Writer::writeDouble(double value)
{
    const auto bits = std::bit_cast<std::uint64_t>(value);
    // Shifting from the top byte down gives big-endian order on any host: 1.0 starts with 0x3F
    // 0xF0.
    for (int shift = 56; shift >= 0; shift -= 8)
        m_out.push_back(static_cast<std::uint8_t>(bits >> shift));
}

static std::uint32_t inlineLength(std::size_t length)
{
    // Tested on the full size_t, before the cast could drop high bits. The set low bit marks
    // inline content, so length 3 gives 7.
    if (length > kMaxLength)
        throw RangeError("AMF3 value too long: " + std::to_string(length));
    return (static_cast<std::uint32_t>(length) << 1) | 1;
}

void AMF3Writer::writeStringBody(std::string_view text)
{
    // The empty string is always written inline and takes no table slot; giving it one would shift
    // the index of every later string.
    if (text.empty()) {
        m_out.push_back(0x01);
        return;
    }
    if (auto it = m_strings.find(std::string(text)); it != m_strings.end()) {
        // A clear low bit marks a reference: index 2 is written as 4.
        writeU29(it->second << 1);
        return;
    }
    writeU29(inlineLength(text.size()));
    // The size is read before the insertion, so the first string gets index 0.
    m_strings.emplace(std::string(text), static_cast<std::uint32_t>(m_strings.size()));
    m_out.insert(m_out.end(), text.begin(), text.end());
}

// The caller has already written the type marker, which both forms share. On false the object has
// just been given its index, so its inline body must follow at once.
bool AMF3Writer::writeObjectReference(const void* identity)
{
    if (auto it = m_objects.find(identity); it != m_objects.end()) {
        writeU29(it->second << 1);
        return true;
    }
    // Registered before the contents are written: a child pointing back at its container then
    // finds it and writes a reference instead of recursing without end.
    m_objects.emplace(identity, static_cast<std::uint32_t>(m_objects.size()));
    return false;
}

void AMF3Writer::writeValue(const Value& value)
{
    switch (value.kind()) {
    case Value::Kind::Undefined:
        m_out.push_back(kUndefined);
        return;
    case Value::Kind::Null:
        m_out.push_back(kNull);
        return;
    case Value::Kind::Boolean:
        m_out.push_back(value.toBoolean() ? kTrue : kFalse);
        return;
    case Value::Kind::Integer: {
        const std::int64_t i = value.toInt64();
        if (i >= kMinInteger && i <= kMaxInteger) {
            m_out.push_back(kInteger);
            // Keeps the low 29 bits of the two's complement form, so -1 goes out as 0x1FFFFFFF.
            writeU29(static_cast<std::uint32_t>(i) & 0x1FFFFFFF);
        } else {
            m_out.push_back(kDouble);
            writeDouble(static_cast<double>(i));
        }
        return;
    }
    case Value::Kind::Number:
        m_out.push_back(kDouble);
        writeDouble(value.toNumber());
        return;
    case Value::Kind::String:
        m_out.push_back(kString);
        writeStringBody(*value.string());
        return;
    case Value::Kind::ByteArray: {
        const auto bytes = value.byteArray();
        // A null pointer is written as null and takes no index in the object table.
        if (!bytes) {
            m_out.push_back(kNull);
            return;
        }
        m_out.push_back(kByteArray);
        if (writeObjectReference(bytes.get()))
            return;
        writeU29(inlineLength(bytes->size()));
        m_out.insert(m_out.end(), bytes->begin(), bytes->end());
        return;
    }
    case Value::Kind::Array: {
        const auto items = value.arrayItems();
        if (!items) {
            m_out.push_back(kNull);
            return;
        }
        m_out.push_back(kArray);
        if (writeObjectReference(items.get()))
            return;
        writeU29(inlineLength(items->size()));
        m_out.push_back(0x01); // no named entries
        for (const Value& item : *items)
            writeValue(item);
        return;
    }
    case Value::Kind::Object: {
        const auto object = value.objectEntries();
        if (!object) {
            m_out.push_back(kNull);
            return;
        }
        m_out.push_back(kObject);
        if (writeObjectReference(object.get()))
            return;
        const auto& members = object->entries();
        const auto emptyName =
            std::find_if(members.begin(), members.end(), [](const auto& member) { return member.first.empty(); });
        // Members up to the empty name travel sealed, in traits of their own, since the empty name would end the
        // dynamic ones; the rest follow as dynamic members, so the order reads back as it was.
        const std::size_t sealedCount =
            emptyName == members.end() ? 0 : static_cast<std::size_t>(emptyName - members.begin()) + 1;
        if (sealedCount == 0) {
            // Every member travels as a dynamic one, so the traits depend on the class name only.
            if (auto it = m_traits.find(object->className); it != m_traits.end()) {
                // Low bits 01 mean an inline object with referenced traits; index 1 is written as
                // 5.
                writeU29((it->second << 2) | 0x01);
            } else {
                m_traits.emplace(object->className, m_traitCount++);
                writeU29(0x0B); // inline object, inline traits, dynamic, no sealed members
                writeStringBody(object->className);
            }
        } else {
            if (sealedCount > kMaxSealedMembers)
                throw RangeError("AMF3 object has too many members: " + std::to_string(members.size()));
            // These traits are not offered for reuse but still take a number, because a reader
            // stores them too; uncounted, later traits references would be off by one.
            ++m_traitCount;
            // Two sealed members give 0x20 | 0x0B = 0x2B, where 0x0B stands for inline object,
            // inline traits and dynamic.
            writeU29((static_cast<std::uint32_t>(sealedCount) << 4) | 0x0B);
            writeStringBody(object->className);
            // All the sealed names go before the first value, unlike the dynamic members below,
            // where each name is followed by its value.
            for (std::size_t i = 0; i < sealedCount; ++i)
                writeStringBody(members[i].first);
            for (std::size_t i = 0; i < sealedCount; ++i)
                writeValue(members[i].second);
        }
        for (std::size_t i = sealedCount; i < members.size(); ++i) {
            writeStringBody(members[i].first);
            writeValue(members[i].second);
        }
        // The empty name ends the dynamic members. It is needed even when there are none, since
        // each traits form written here is dynamic.
        m_out.push_back(0x01);
        return;
    }
    }
}

} // namespace kv::base
