/*
 * Decodes the header of compressed-texture bytes once, in the constructor, and keeps the shared
 * array beside the results; the payload after the header is not examined.
 */
#include "scene/textures/AtfData.h"

#include <cmath>

#include "base/Errors.h"
#include "base/Numbers.h"

namespace kv::scene {

AtfData::AtfData(ByteArrayPtr data)
{
    if (!data || !isAtfData(*data))
        throw base::ArgumentError("Invalid ATF data");
    const ByteArray& bytes = *data;
    std::size_t position = 0;
    auto readByte = [&]() -> std::uint8_t {
        if (position >= bytes.size())
            throw base::EOFError("End of data: read past the end of the byte array");
        return bytes[position++];
    };
    // Byte 6 selects the layout: 255 puts the format byte at offset 12, while any other value is
    // itself the format byte and is read again.
    position = 6;
    const std::uint8_t variant = readByte();
    position = variant == 255 ? 12 : 6;
    switch (readByte()) {
    case 0:
    case 1:
        m_format = "bgra";
        break;
    case 2:
    case 3:
        m_format = "compressed";
        break;
    case 4:
    case 5:
        m_format = "compressedAlpha";
        break;
    default:
        throw base::Error("Invalid ATF format");
    }
    // 2^e through doubles: a hostile exponent wraps like any other conversion instead of shifting past the type.
    m_width = base::toInt32(std::ldexp(1.0, readByte()));
    m_height = base::toInt32(std::ldexp(1.0, readByte()));
    m_numTextures = readByte();
    m_data = std::move(data);
    // Index 5 exists because byte 6 was read above, and `bytes` stays valid because m_data now
    // holds the array. Flags of 0x0A give 5 textures, 0x0B gives 1.
    const std::uint8_t flags = bytes[5];
    if (flags != 0 && variant == 255)
        m_numTextures = (flags & 1) ? 1 : (flags >> 1) & 0x7F;
}

bool AtfData::isAtfData(const ByteArray& data)
{
    return data.size() >= 3 && data[0] == 'A' && data[1] == 'T' && data[2] == 'F';
}

} // namespace kv::scene
