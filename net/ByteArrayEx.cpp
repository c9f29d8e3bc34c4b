#include "net/ByteArrayEx.h"

#include <random>

#include "base/CryptoUtil.h"
#include "base/Debugger.h"
#include "net/Charset.h"
#include "net/DIYUtil.h"
#include "net/DigestSettings.h"

namespace kv::net {

ByteArrayEx::NestingGuard::NestingGuard(ByteArrayEx& buffer)
    : m_buffer(buffer)
{
    if (m_buffer.m_nesting >= kMaxNesting)
        throw base::Error("records nested deeper than " + std::to_string(kMaxNesting));
    ++m_buffer.m_nesting;
}

std::int32_t ByteArrayEx::getCRC()
{
    try {
        const auto md5 = base::CryptoUtil::md5Digest(bytes());
        setPosition(length());
        return DigestSettings::current().applyFold(md5);
    } catch (const std::exception&) {
        return 0;
    }
}

std::int32_t ByteArrayEx::digestOf(std::span<const std::uint8_t> bytes, std::int32_t key)
{
    std::int32_t crc = 0;
    try {
        crc = DigestSettings::current().applyFold(base::CryptoUtil::md5Digest(bytes));
    } catch (const std::exception&) {
        crc = 0;
    }
    return (crc ^ key) & 65535;
}

ByteArrayEx ByteArrayEx::clone() const
{
    ByteArrayEx copy(data(), length());
    return copy;
}

void ByteArrayEx::writeVariableInt(std::int32_t value)
{
    auto bits = static_cast<std::uint32_t>(value);
    while ((bits >> SHIFT_BITS) != 0) {
        writeByte(static_cast<std::int32_t>((bits & MASK_NUMBER) + FLAG_NUMBER));
        bits >>= SHIFT_BITS;
    }
    writeByte(static_cast<std::int32_t>(bits & MASK_NUMBER));
}

std::int32_t ByteArrayEx::readVariableInt()
{
    const std::uint32_t start = position();
    std::uint32_t sum = 0;
    unsigned shift = 0;
    while (bytesAvailable() > 0) {
        const std::uint32_t b = readUnsignedByte();
        const std::uint32_t group = b & MASK_NUMBER;
        // Groups past the 32nd bit add nothing; the count of groups is not limited.
        if (shift < 32)
            sum += group << shift;
        if (b < static_cast<std::uint32_t>(FLAG_NUMBER))
            return static_cast<std::int32_t>(sum);
        shift += SHIFT_BITS;
    }
    setPosition(start);
    throw base::EOFError("readVariableLength eof error!");
}

void ByteArrayEx::writeString(std::string_view s, std::string_view charset)
{
    if (Charset::isUtf8(charset)) {
        writeVariableInt(static_cast<std::int32_t>(s.size()));
        writeRaw(s.data(), s.size());
        return;
    }
    // The count is of the encoded bytes, so encode before writing anything.
    const std::string encoded = Charset::encode(s, charset);
    writeVariableInt(static_cast<std::int32_t>(encoded.size()));
    writeRaw(encoded.data(), encoded.size());
}

std::string ByteArrayEx::readString(std::string_view charset)
{
    return readRestoring("readString error: ", [&] {
        const std::int32_t count = readVariableInt();
        if (count < 0)
            throw base::Error("negative string length " + std::to_string(count));
        if (count == 0)
            return std::string();
        return readMultiByte(static_cast<std::uint32_t>(count), charset);
    });
}

void ByteArrayEx::writeByteArray(const ByteArray* data)
{
    if (!data) {
        writeVariableInt(0);
        return;
    }
    writeByteArray(data->bytes());
}

void ByteArrayEx::writeByteArray(std::span<const std::uint8_t> data)
{
    writeVariableInt(static_cast<std::int32_t>(data.size()));
    writeRaw(data.data(), data.size());
}

ByteArray ByteArrayEx::readByteArray()
{
    return readRestoring("readByteArray error: ", [&] {
        const std::int32_t count = readVariableInt();
        ByteArray out;
        if (count > 0)
            readBytes(out, 0, static_cast<std::uint32_t>(count));
        return out;
    });
}

void ByteArrayEx::writeArray(const base::Value& arr, std::string_view dataType)
{
    const auto items = arr.arrayItems();
    if (!items) {
        writeVariableInt(0);
        return;
    }
    writeVariableInt(static_cast<std::int32_t>(items->size()));
    for (const auto& item : *items)
        writeAny(item, dataType);
}

base::Value ByteArrayEx::readArray(std::string_view dataType)
{
    return readRestoring("readArray error: ", [&] {
        const std::int32_t count = readVariableInt();
        base::ValueArray items;
        items.reserve(reserveHint(count));
        for (std::int32_t i = 0; i < count; ++i)
            items.push_back(readAny(dataType));
        return base::Value::array(std::move(items));
    });
}

void ByteArrayEx::checkMapKeyType(std::string_view keyType)
{
    if (!isMapKeyKind(fieldKindOf(keyType)))
        throw base::Error("invalid map key type: " + std::string(keyType));
}

void ByteArrayEx::writeMap(const base::Value& map, std::string_view keyType, std::string_view valueType)
{
    checkMapKeyType(keyType);
    const auto entries = map.objectEntries();
    if (!entries) {
        writeVariableInt(0);
        return;
    }
    writeVariableInt(static_cast<std::int32_t>(entries->size()));
    for (const auto& [key, value] : entries->entries()) {
        writeAny(base::Value(key), keyType);
        writeAny(value, valueType);
    }
}

base::Value ByteArrayEx::readMap(std::string_view keyType, std::string_view valueType)
{
    checkMapKeyType(keyType);
    return readRestoring("readMap error: ", [&] {
        const std::int32_t count = readVariableInt();
        base::Value out = base::Value::object();
        const auto entries = out.objectEntries();
        for (std::int32_t i = 0; i < count; ++i) {
            const std::string key = readAny(keyType).toString();
            entries->set(key, readAny(valueType));
        }
        return out;
    });
}

void ByteArrayEx::checkRecordType(std::string_view typeName)
{
    if (!DIYUtil::isTransportableClass(typeName))
        throw base::Error("invalid data type: " + std::string(typeName));
}

void ByteArrayEx::writeInteger(FieldKind kind, std::int64_t value)
{
    const auto v = static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    switch (kind) {
    case FieldKind::Byte:
    case FieldKind::UByte:
        writeByte(v);
        break;
    case FieldKind::Short:
    case FieldKind::UShort:
        writeShort(v);
        break;
    case FieldKind::Int:
        writeInt(v);
        break;
    case FieldKind::UInt:
        writeUnsignedInt(static_cast<std::uint32_t>(v));
        break;
    case FieldKind::VInt:
        writeVariableInt(v);
        break;
    default:
        throw base::Error("not an integer type");
    }
}

std::int64_t ByteArrayEx::readInteger(FieldKind kind)
{
    switch (kind) {
    case FieldKind::Byte:
        return readByte();
    case FieldKind::UByte:
        return readUnsignedByte();
    case FieldKind::Short:
        return readShort();
    case FieldKind::UShort:
        return readUnsignedShort();
    case FieldKind::Int:
        return readInt();
    case FieldKind::UInt:
        return readUnsignedInt();
    case FieldKind::VInt:
        return readVariableInt();
    default:
        throw base::Error("not an integer type");
    }
}

void ByteArrayEx::writeAny(const base::Value& value, std::string_view dataType, std::string_view arrayType,
                           std::string_view mapKeyType, std::string_view mapValueType)
{
    writeAnyKind(value, fieldKindOf(dataType), dataType, arrayType, mapKeyType, mapValueType);
}

base::Value ByteArrayEx::readAny(std::string_view dataType, std::string_view arrayType, std::string_view mapKeyType,
                                 std::string_view mapValueType)
{
    return readAnyKind(fieldKindOf(dataType), dataType, arrayType, mapKeyType, mapValueType);
}

void ByteArrayEx::writeAnyKind(const base::Value& value, FieldKind kind, std::string_view typeName,
                               std::string_view arrayType, std::string_view mapKeyType, std::string_view mapValueType)
{
    switch (kind) {
    case FieldKind::String:
        writeString(value.isNullish() ? std::string() : value.toString());
        break;
    case FieldKind::Byte:
    case FieldKind::UByte:
    case FieldKind::Short:
    case FieldKind::UShort:
    case FieldKind::Int:
    case FieldKind::VInt:
        writeInteger(kind, value.toInt32());
        break;
    case FieldKind::UInt:
        writeInteger(kind, value.toUint32());
        break;
    case FieldKind::Float:
        writeFloat(value.toNumber());
        break;
    case FieldKind::Double:
        writeDouble(value.toNumber());
        break;
    case FieldKind::Boolean:
        writeBoolean(value.toBoolean());
        break;
    case FieldKind::ByteArray: {
        const auto bytes = value.byteArray();
        if (bytes)
            writeByteArray(std::span<const std::uint8_t>(*bytes));
        else
            writeByteArray(static_cast<const ByteArray*>(nullptr));
        break;
    }
    case FieldKind::Array:
        writeArray(value, arrayType);
        break;
    case FieldKind::Map:
        writeMap(value, mapKeyType, mapValueType);
        break;
    case FieldKind::Record:
    case FieldKind::None: {
        checkRecordType(typeName);
        writeRecordValue(value, typeName);
        break;
    }
    }
}

base::Value ByteArrayEx::readAnyKind(FieldKind kind, std::string_view typeName, std::string_view arrayType,
                                     std::string_view mapKeyType, std::string_view mapValueType)
{
    switch (kind) {
    case FieldKind::String:
        return base::Value(readString());
    case FieldKind::Byte:
    case FieldKind::UByte:
    case FieldKind::Short:
    case FieldKind::UShort:
    case FieldKind::Int:
    case FieldKind::UInt:
    case FieldKind::VInt:
        return base::Value(readInteger(kind));
    case FieldKind::Float:
        return base::Value(readFloat());
    case FieldKind::Double:
        return base::Value(readDouble());
    case FieldKind::Boolean:
        return base::Value(readBoolean());
    case FieldKind::ByteArray: {
        const ByteArray bytes = readByteArray();
        return base::Value::bytes(base::Bytes(bytes.bytes().begin(), bytes.bytes().end()));
    }
    case FieldKind::Array:
        return readArray(arrayType);
    case FieldKind::Map:
        return readMap(mapKeyType, mapValueType);
    case FieldKind::Record:
    case FieldKind::None:
        break;
    }
    checkRecordType(typeName);
    return readRecordValue(typeName);
}

void ByteArrayEx::test() { test(std::random_device{}()); }

void ByteArrayEx::test(std::uint32_t seed)
{
    std::mt19937 random(seed);
    ByteArrayEx bytes;
    bytes.writeString({});
    bytes.writeByteArray(static_cast<const ByteArray*>(nullptr));
    bytes.writeArray(base::Value(nullptr), FieldType::STRING);
    const auto b = static_cast<std::int32_t>(random() % 256) - 128;
    const auto s = static_cast<std::int32_t>(random() % 65536) - 32768;
    const auto i = static_cast<std::int32_t>(random());
    bytes.writeByte(b);
    bytes.writeShort(s);
    bytes.writeInt(i);
    bytes.writeString("\xe6\xb5\x8b\xe8\xaf\x95\xe4\xb8\xad\xe6\x96\x87");
    bytes.writeByteArray(std::span<const std::uint8_t>(std::vector<std::uint8_t>(500, 7)));
    bytes.writeArray(base::Value::array({"a", "b", "c", "d"}), FieldType::STRING);
    const std::int32_t negatives[] = {-127, -128, -129, -32767, -32768, -32769, -65536};
    for (std::int32_t n : negatives) {
        bytes.writeByte(n);
        bytes.writeShort(n);
        bytes.writeInt(n);
    }
    bytes.setPosition(0);
    base::Debugger::log("string:", bytes.readString());
    base::Debugger::log("byteArray:", bytes.readByteArray().length());
    base::Debugger::log("array:", bytes.readArray(FieldType::STRING).toString());
    base::Debugger::log("byte:", b, bytes.readByte());
    base::Debugger::log("short:", s, bytes.readShort());
    base::Debugger::log("int:", i, bytes.readInt());
    base::Debugger::log("string:", bytes.readString());
    base::Debugger::log("byteArray:", bytes.readByteArray().length());
    base::Debugger::log("array:", bytes.readArray(FieldType::STRING).toString());
    for (std::int32_t n : negatives) {
        const std::int32_t rb = bytes.readByte();
        const std::int32_t rs = bytes.readShort();
        base::Debugger::log(n, rb, rs, bytes.readInt());
    }
}

} // namespace kv::net
