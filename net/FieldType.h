#pragma once

#include <cstdint>
#include <string_view>

namespace kv::net {

// The wire type vocabulary of field lists. Any other type text is the dotted class path of a record class.
struct FieldType {
    static constexpr std::string_view STRING = "string";
    static constexpr std::string_view BYTE = "byte";
    static constexpr std::string_view UNSIGNED_BYTE = "ubyte";
    static constexpr std::string_view SHORT = "short";
    static constexpr std::string_view UNSIGNED_SHORT = "ushort";
    static constexpr std::string_view INT = "int";
    static constexpr std::string_view UNSIGNED_INT = "uint";
    static constexpr std::string_view VAR_INT = "vint";
    static constexpr std::string_view FLOAT = "float";
    static constexpr std::string_view DOUBLE = "double";
    static constexpr std::string_view BOOLEAN = "boolean";
    static constexpr std::string_view BYTE_ARRAY = "byteArray";
    static constexpr std::string_view ARRAY = "array";
    static constexpr std::string_view MAP = "map";
};

// The type text resolved once, so encoding and decoding switch on a number instead of comparing text.
// `None` stands for an absent parameter type (no array or map parameter).
enum class FieldKind : std::uint8_t {
    None,
    String,
    Byte,
    UByte,
    Short,
    UShort,
    Int,
    UInt,
    VInt,
    Float,
    Double,
    Boolean,
    ByteArray,
    Array,
    Map,
    Record,
};

// Exact, case-sensitive match; anything that is not a vocabulary word is a record class path.
constexpr FieldKind fieldKindOf(std::string_view type)
{
    if (type == FieldType::STRING)
        return FieldKind::String;
    if (type == FieldType::BYTE)
        return FieldKind::Byte;
    if (type == FieldType::UNSIGNED_BYTE)
        return FieldKind::UByte;
    if (type == FieldType::SHORT)
        return FieldKind::Short;
    if (type == FieldType::UNSIGNED_SHORT)
        return FieldKind::UShort;
    if (type == FieldType::INT)
        return FieldKind::Int;
    if (type == FieldType::UNSIGNED_INT)
        return FieldKind::UInt;
    if (type == FieldType::VAR_INT)
        return FieldKind::VInt;
    if (type == FieldType::FLOAT)
        return FieldKind::Float;
    if (type == FieldType::DOUBLE)
        return FieldKind::Double;
    if (type == FieldType::BOOLEAN)
        return FieldKind::Boolean;
    if (type == FieldType::BYTE_ARRAY)
        return FieldKind::ByteArray;
    if (type == FieldType::ARRAY)
        return FieldKind::Array;
    if (type == FieldType::MAP)
        return FieldKind::Map;
    return FieldKind::Record;
}

constexpr bool isIntegerKind(FieldKind kind) { return kind >= FieldKind::Byte && kind <= FieldKind::VInt; }

// Map keys travel as their text ("1" for the integer 1), so only kinds whose text converts back to the same
// wire value may be keys: a truth value's text would read back as true, a record's as "[object Object]".
inline bool isMapKeyKind(FieldKind kind)
{
    return kind == FieldKind::String || isIntegerKind(kind) || kind == FieldKind::Float || kind == FieldKind::Double;
}

} // namespace kv::net
