#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/Errors.h"
#include "base/Value.h"
#include "net/ByteArray.h"
#include "net/FieldType.h"

namespace kv::net {

class DIYObject;

// The protocol's byte buffer: big-endian, with LEB128 variable-length integers, length-prefixed strings and
// byte arrays, counted arrays and maps, nested records (16-bit length + fields), and one value read or written
// by its type name. Reads of compound values restore the position on failure and rethrow a base::Error whose
// text is their prefix ("readArray error: " ...) followed by the cause's text.
//
// The dynamic readAny/writeAny work on base::Value: arrays are Value arrays, maps Value objects keyed by the
// key's text, records Value objects whose className is the record's class path. Records declared with typed
// members go through FieldTable's typed path instead (see net/README.md), which uses the primitives below.
class ByteArrayEx : public ByteArray {
public:
    static constexpr std::int32_t MASK_NUMBER = 127;
    static constexpr std::int32_t FLAG_NUMBER = 128;
    static constexpr std::int32_t SHIFT_BITS = 7;
    // Nested records deeper than this are refused: a record type that contains itself would otherwise let
    // a hostile frame recurse until the stack runs out.
    static constexpr int kMaxNesting = 64;

    ByteArrayEx() { setEndian(Endian::Big); }
    explicit ByteArrayEx(std::vector<std::uint8_t> bytes)
        : ByteArray(std::move(bytes))
    {
        setEndian(Endian::Big);
    }
    ByteArrayEx(const std::uint8_t* bytes, std::size_t count)
        : ByteArray(bytes, count)
    {
        setEndian(Endian::Big);
    }

    // The development or installed fold (DigestSettings) of the MD5 of the whole buffer; 0 when hashing fails.
    std::int32_t getCRC();
    std::int32_t getDigest(std::int32_t key) { return (getCRC() ^ key) & 65535; }
    // getDigest of a buffer holding exactly `bytes`.
    static std::int32_t digestOf(std::span<const std::uint8_t> bytes, std::int32_t key);

    ByteArrayEx clone() const;

    void writeVariableInt(std::int32_t value);
    // Throws base::EOFError "readVariableLength eof error!" with the position restored when the data ends
    // before the last group.
    std::int32_t readVariableInt();

    // The count is of the bytes in `charset`. An unknown set, or text it cannot hold, throws base::Error
    // before anything is written; reading one fails with the "readString error: " prefix.
    void writeString(std::string_view s, std::string_view charset = "utf-8");
    std::string readString(std::string_view charset = "utf-8");

    // Null writes a 16-bit 0. These two, and the records given as values, are defined with the records
    // (DIYObject.cpp), which are built on this stream.
    void writeTransportableObject(const DIYObject* obj);
    std::shared_ptr<DIYObject> readTransportableObject(std::string_view className);

    // Null writes the single byte 0.
    void writeByteArray(const ByteArray* data);
    void writeByteArray(std::span<const std::uint8_t> data);
    ByteArray readByteArray();

    void writeArray(const base::Value& arr, std::string_view dataType);
    base::Value readArray(std::string_view dataType);
    // Keys travel as their text, so a key type whose text does not convert back (boolean, byteArray, array,
    // map, a record) throws "invalid map key type: " + name in both directions, before any byte moves.
    void writeMap(const base::Value& map, std::string_view keyType, std::string_view valueType);
    base::Value readMap(std::string_view keyType, std::string_view valueType);

    void writeAny(const base::Value& value, std::string_view dataType, std::string_view arrayType = {},
                  std::string_view mapKeyType = {}, std::string_view mapValueType = {});
    base::Value readAny(std::string_view dataType, std::string_view arrayType = {}, std::string_view mapKeyType = {},
                        std::string_view mapValueType = {});

    // Logs the round trip of a sample of values (a developer self-test; asserts nothing). The random byte,
    // short and integer come from `seed`; test() draws one.
    static void test();
    static void test(std::uint32_t seed);

    // Primitives shared with the typed field path.
    void writeInteger(FieldKind kind, std::int64_t value);
    std::int64_t readInteger(FieldKind kind);
    void writeAnyKind(const base::Value& value, FieldKind kind, std::string_view typeName, std::string_view arrayType,
                      std::string_view mapKeyType, std::string_view mapValueType);
    base::Value readAnyKind(FieldKind kind, std::string_view typeName, std::string_view arrayType,
                            std::string_view mapKeyType, std::string_view mapValueType);
    // Throws "invalid data type: " + name unless the name is a registered record class path.
    static void checkRecordType(std::string_view typeName);
    static void checkMapKeyType(std::string_view keyType);
    // A record as a Value object whose className is its class path; anything else writes a null record.
    void writeRecordValue(const base::Value& value, std::string_view typeName);
    base::Value readRecordValue(std::string_view typeName);

    // Fast paths of the typed field readers, on the raw bytes of a big-endian stream: a value wholly inside
    // [p, end) is decoded, `p` moved past it and true returned; otherwise `p` stays and false sends the caller
    // to the checked read, which reports the fault as it always did. `bits` is the value's 32-bit pattern,
    // sign extended for byte and short as readInteger does.
    template <FieldKind Kind>
    static bool scanInteger(const std::uint8_t*& p, const std::uint8_t* end, std::uint32_t& bits)
    {
        if constexpr (Kind == FieldKind::VInt) {
            std::uint32_t sum = 0;
            unsigned shift = 0;
            for (const std::uint8_t* q = p; q < end; ++q, shift += SHIFT_BITS) {
                const std::uint32_t b = *q;
                // Groups past the 32nd bit add nothing, as in readVariableInt.
                if (shift < 32)
                    sum += (b & MASK_NUMBER) << shift;
                if (b < static_cast<std::uint32_t>(FLAG_NUMBER)) {
                    p = q + 1;
                    bits = sum;
                    return true;
                }
            }
            return false;
        } else {
            constexpr std::ptrdiff_t size = fixedIntegerSize<Kind>();
            if (end - p < size)
                return false;
            bits = decodeFixedInteger<Kind>(p);
            p += size;
            return true;
        }
    }
    template <FieldKind Kind>
    static constexpr std::ptrdiff_t fixedIntegerSize()
    {
        static_assert(Kind >= FieldKind::Byte && Kind <= FieldKind::UInt, "not a fixed-size integer");
        return Kind == FieldKind::Byte || Kind == FieldKind::UByte ? 1 : Kind <= FieldKind::UShort ? 2 : 4;
    }
    // The fixed-size integer at `p`, whose bytes the caller has made sure of.
    template <FieldKind Kind>
    static std::uint32_t decodeFixedInteger(const std::uint8_t* p)
    {
        if constexpr (Kind == FieldKind::Byte)
            return static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<std::int8_t>(p[0])));
        else if constexpr (Kind == FieldKind::UByte)
            return p[0];
        else if constexpr (Kind == FieldKind::Short)
            return static_cast<std::uint32_t>(
                static_cast<std::int32_t>(static_cast<std::int16_t>((std::uint32_t{p[0]} << 8) | p[1])));
        else if constexpr (Kind == FieldKind::UShort)
            return (std::uint32_t{p[0]} << 8) | p[1];
        else
            return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
    }
    // A UTF-8 string (the protocol's only set on this path) into `out`, reusing its storage.
    static bool scanString(const std::uint8_t*& p, const std::uint8_t* end, std::string& out)
    {
        const std::uint8_t* q = p;
        std::uint32_t count = 0;
        if (!scanInteger<FieldKind::VInt>(q, end, count))
            return false;
        if (static_cast<std::int32_t>(count) < 0 || static_cast<std::size_t>(end - q) < count)
            return false;
        out.assign(reinterpret_cast<const char*>(q), count);
        p = q + count;
        return true;
    }

    // Runs `read`; on a base::Error puts the position back and throws prefix + the cause's text.
    template <class F>
    decltype(auto) readRestoring(const char* prefix, F&& read)
    {
        const std::uint32_t start = position();
        try {
            return read();
        } catch (const base::Error& e) {
            setPosition(start);
            throw base::Error(std::string(prefix) + e.what());
        }
    }

    // A count read before a counted value, never more than the bytes left (each element takes at least one).
    std::size_t reserveHint(std::int32_t count) const
    {
        return count <= 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(count), bytesAvailable());
    }

    // Nested record bookkeeping (DIYObject::writeTo / readFrom).
    class NestingGuard {
    public:
        explicit NestingGuard(ByteArrayEx& buffer);
        ~NestingGuard() { --m_buffer.m_nesting; }
        NestingGuard(const NestingGuard&) = delete;
        NestingGuard& operator=(const NestingGuard&) = delete;

    private:
        ByteArrayEx& m_buffer;
    };
    using ByteArray::readEnd;
    using ByteArray::readLimit;
    using ByteArray::setReadLimit;

private:
    int m_nesting = 0;
};

} // namespace kv::net
