#include "net/ByteArray.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <zlib.h>

#include "base/Errors.h"
#include "base/Inflater.h"
#include "net/Charset.h"

namespace kv::net {
namespace {

constexpr const char* kEndOfData = "End of data: read past the end of the byte array";

template <class T>
T fromWire(const std::uint8_t* p, ByteArray::Endian endian)
{
    T value = 0;
    if (endian == ByteArray::Endian::Big) {
        for (std::size_t i = 0; i < sizeof(T); ++i)
            value = static_cast<T>((value << 8) | p[i]);
    } else {
        for (std::size_t i = sizeof(T); i-- > 0;)
            value = static_cast<T>((value << 8) | p[i]);
    }
    return value;
}

template <class T>
void toWire(std::uint8_t* p, T value, ByteArray::Endian endian)
{
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        const auto byte = static_cast<std::uint8_t>(value >> (8 * i));
        if (endian == ByteArray::Endian::Big)
            p[sizeof(T) - 1 - i] = byte;
        else
            p[i] = byte;
    }
}

} // namespace

void ByteArray::setLength(std::uint32_t length)
{
    m_data.resize(length);
    if (m_position > length)
        m_position = length;
}

void ByteArray::clear()
{
    m_data.clear();
    m_position = 0;
}

const std::uint8_t* ByteArray::take(std::size_t count)
{
    if (count > bytesAvailable())
        throw base::EOFError(kEndOfData);
    const std::uint8_t* p = m_data.data() + m_position;
    m_position += static_cast<std::uint32_t>(count);
    return p;
}

std::uint8_t* ByteArray::place(std::size_t count)
{
    const std::size_t end = static_cast<std::size_t>(m_position) + count;
    if (end > m_data.size())
        m_data.resize(end);
    std::uint8_t* p = m_data.data() + m_position;
    m_position = static_cast<std::uint32_t>(end);
    return p;
}

void ByteArray::writeByte(std::int32_t value) { *place(1) = static_cast<std::uint8_t>(value); }
void ByteArray::writeShort(std::int32_t value) { toWire(place(2), static_cast<std::uint16_t>(value), m_endian); }
void ByteArray::writeInt(std::int32_t value) { toWire(place(4), static_cast<std::uint32_t>(value), m_endian); }
void ByteArray::writeUnsignedInt(std::uint32_t value) { toWire(place(4), value, m_endian); }
void ByteArray::writeFloat(double value)
{
    // A finite double beyond float's range becomes an infinity; the plain cast would be undefined.
    constexpr double kMax = std::numeric_limits<float>::max();
    float single;
    if (value > kMax)
        single = std::numeric_limits<float>::infinity();
    else if (value < -kMax)
        single = -std::numeric_limits<float>::infinity();
    else
        single = static_cast<float>(value);
    toWire(place(4), std::bit_cast<std::uint32_t>(single), m_endian);
}
void ByteArray::writeDouble(double value) { toWire(place(8), std::bit_cast<std::uint64_t>(value), m_endian); }

void ByteArray::writeMultiByte(std::string_view text, std::string_view charset)
{
    if (Charset::isUtf8(charset)) {
        writeRaw(text.data(), text.size());
        return;
    }
    const std::string encoded = Charset::encode(text, charset);
    writeRaw(encoded.data(), encoded.size());
}

void ByteArray::writeRaw(const void* bytes, std::size_t count)
{
    if (count == 0)
        return;
    std::memcpy(place(count), bytes, count);
}

void ByteArray::writeBytes(const ByteArray& source, std::uint32_t offset, std::uint32_t length)
{
    if (offset > source.length())
        throw base::RangeError("writeBytes: offset beyond the end of the source");
    const std::uint32_t available = source.length() - offset;
    if (length == 0)
        length = available;
    if (length > available)
        throw base::RangeError("writeBytes: length beyond the end of the source");
    if (&source == this) {
        const std::vector<std::uint8_t> copy(m_data.begin() + offset, m_data.begin() + offset + length);
        writeRaw(copy.data(), copy.size());
        return;
    }
    writeRaw(source.m_data.data() + offset, length);
}

std::int32_t ByteArray::readByte() { return static_cast<std::int8_t>(*take(1)); }
std::uint32_t ByteArray::readUnsignedByte() { return *take(1); }
std::int32_t ByteArray::readShort() { return static_cast<std::int16_t>(fromWire<std::uint16_t>(take(2), m_endian)); }
std::uint32_t ByteArray::readUnsignedShort() { return fromWire<std::uint16_t>(take(2), m_endian); }
std::int32_t ByteArray::readInt() { return static_cast<std::int32_t>(fromWire<std::uint32_t>(take(4), m_endian)); }
std::uint32_t ByteArray::readUnsignedInt() { return fromWire<std::uint32_t>(take(4), m_endian); }
double ByteArray::readFloat() { return std::bit_cast<float>(fromWire<std::uint32_t>(take(4), m_endian)); }
double ByteArray::readDouble() { return std::bit_cast<double>(fromWire<std::uint64_t>(take(8), m_endian)); }

std::string ByteArray::readMultiByte(std::uint32_t count, std::string_view charset)
{
    const std::uint32_t start = m_position;
    const auto* p = reinterpret_cast<const char*>(take(count));
    try {
        return Charset::decode(std::string_view(p, count), charset);
    } catch (...) {
        m_position = start;
        throw;
    }
}

void ByteArray::readBytes(ByteArray& target, std::uint32_t offset, std::uint32_t length)
{
    if (length == 0)
        length = bytesAvailable();
    const std::uint8_t* p = take(length);
    if (length == 0)
        return;
    const std::size_t end = static_cast<std::size_t>(offset) + length;
    if (&target == this) {
        const std::vector<std::uint8_t> copy(p, p + length);
        if (end > m_data.size())
            m_data.resize(end);
        std::memcpy(m_data.data() + offset, copy.data(), length);
        return;
    }
    if (end > target.m_data.size())
        target.m_data.resize(end);
    std::memcpy(target.m_data.data() + offset, p, length);
}

void ByteArray::compress()
{
    uLongf size = compressBound(static_cast<uLong>(m_data.size()));
    std::vector<std::uint8_t> out(size);
    if (::compress(out.data(), &size, m_data.data(), static_cast<uLong>(m_data.size())) != Z_OK)
        throw base::Error("compress failed");
    out.resize(size);
    m_data = std::move(out);
    m_position = length();
}

void ByteArray::uncompress(std::size_t maxLength)
{
    base::Inflater::Result result = base::Inflater::inflate(m_data, {maxLength, 0, 0});
    switch (result.status) {
    case base::Inflater::Status::Ok:
        break;
    case base::Inflater::Status::TooLarge:
        throw base::RangeError("uncompress failed: inflated data exceeds " + std::to_string(maxLength) + " bytes");
    case base::Inflater::Status::Truncated:
        throw base::Error("uncompress failed: truncated zlib data");
    case base::Inflater::Status::Damaged:
        throw base::Error("uncompress failed: invalid zlib data");
    }
    m_data = std::move(result.bytes);
    m_position = 0;
}

} // namespace kv::net
