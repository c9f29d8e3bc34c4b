#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kv::net {

// A growable byte buffer with one cursor for reading and writing. Writes overwrite and extend at the cursor;
// a read that needs more bytes than are available throws base::EOFError and leaves the cursor where it was.
// Multi-byte values follow `endian` (big-endian unless changed).
class ByteArray {
public:
    enum class Endian { Big, Little };

    ByteArray() = default;
    explicit ByteArray(std::vector<std::uint8_t> bytes)
        : m_data(std::move(bytes))
    {
    }
    ByteArray(const std::uint8_t* bytes, std::size_t count)
        : m_data(bytes, bytes + count)
    {
    }
    virtual ~ByteArray() = default;
    ByteArray(const ByteArray&) = default;
    ByteArray& operator=(const ByteArray&) = default;
    ByteArray(ByteArray&&) noexcept = default;
    ByteArray& operator=(ByteArray&&) noexcept = default;

    std::uint32_t position() const { return m_position; }
    void setPosition(std::uint32_t position) { m_position = position; }
    std::uint32_t length() const { return static_cast<std::uint32_t>(m_data.size()); }
    // Truncates or extends with zeros; the cursor is pulled back to the new end when it lay beyond it.
    void setLength(std::uint32_t length);
    // Bytes between the cursor and the end (or the read limit, while a nested record is being read).
    std::uint32_t bytesAvailable() const
    {
        const std::size_t end = readEnd();
        return m_position < end ? static_cast<std::uint32_t>(end - m_position) : 0;
    }
    Endian endian() const { return m_endian; }
    void setEndian(Endian endian) { m_endian = endian; }
    void clear();

    void writeByte(std::int32_t value);
    void writeShort(std::int32_t value);
    void writeInt(std::int32_t value);
    void writeUnsignedInt(std::uint32_t value);
    void writeFloat(double value);
    void writeDouble(double value);
    void writeBoolean(bool value) { writeByte(value ? 1 : 0); }
    // The text's bytes in the named character set (see net/Charset.h); an unknown set, or a character the set
    // cannot hold, throws base::Error and writes nothing.
    void writeMultiByte(std::string_view text, std::string_view charset = "utf-8");
    void writeUTFBytes(std::string_view text) { writeRaw(text.data(), text.size()); }
    // Bytes of `source` from `offset`; a length of 0 means up to the end of the source.
    void writeBytes(const ByteArray& source, std::uint32_t offset = 0, std::uint32_t length = 0);
    void writeRaw(const void* bytes, std::size_t count);

    std::int32_t readByte();
    std::uint32_t readUnsignedByte();
    std::int32_t readShort();
    std::uint32_t readUnsignedShort();
    std::int32_t readInt();
    std::uint32_t readUnsignedInt();
    double readFloat();
    double readDouble();
    bool readBoolean() { return readUnsignedByte() != 0; }
    // Decodes exactly `count` bytes of the named set into UTF-8; an unknown set or bytes invalid in it throw
    // base::Error and leave the cursor where it was.
    std::string readMultiByte(std::uint32_t count, std::string_view charset = "utf-8");
    std::string readUTFBytes(std::uint32_t count) { return readMultiByte(count); }
    // Copies `length` bytes (0: all available) into `target` at `offset`; the target grows as needed and its
    // own cursor does not move.
    void readBytes(ByteArray& target, std::uint32_t offset = 0, std::uint32_t length = 0);

    // zlib (RFC 1950) over the whole contents; the cursor ends at the new end / at 0 as the platform does.
    void compress();
    // Inflates the whole contents. Throws base::Error when the data is not a complete zlib stream or when the
    // result would exceed `maxLength`; the contents are unchanged then.
    void uncompress(std::size_t maxLength = std::numeric_limits<std::uint32_t>::max());

    const std::uint8_t* data() const { return m_data.data(); }
    std::span<const std::uint8_t> bytes() const { return m_data; }
    std::vector<std::uint8_t>& storage() { return m_data; }
    std::uint8_t operator[](std::size_t index) const { return m_data[index]; }

protected:
    // While a nested record is read, reads stop at its end; `setReadLimit` returns the previous limit.
    std::size_t setReadLimit(std::size_t limit)
    {
        const std::size_t previous = m_readLimit;
        m_readLimit = limit;
        return previous;
    }
    std::size_t readLimit() const { return m_readLimit; }
    std::size_t readEnd() const { return m_data.size() < m_readLimit ? m_data.size() : m_readLimit; }

private:
    const std::uint8_t* take(std::size_t count);
    std::uint8_t* place(std::size_t count);

    std::vector<std::uint8_t> m_data;
    std::uint32_t m_position = 0;
    std::size_t m_readLimit = std::numeric_limits<std::size_t>::max();
    Endian m_endian = Endian::Big;
};

} // namespace kv::net
