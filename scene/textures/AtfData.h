#pragma once

#include <cstdint>
#include <string>

#include "scene/textures/Texture.h"

namespace kv::scene {

// The header of compressed-texture data (the "ATF" container): format, size and number of mip levels, enough
// to create a matching GPU texture. The payload is read by the GPU layer (platform/gpu/CompressedTexture.h).
//
// Errors: ArgumentError "Invalid ATF data" when the bytes do not begin with "ATF"; base::Error "Invalid ATF
// format" for a format code other than 0 to 5; EOFError when the data ends inside the header.
class AtfData {
public:
    explicit AtfData(ByteArrayPtr data);

    static bool isAtfData(const ByteArray& data);

    const std::string& format() const { return m_format; }
    std::int32_t width() const { return m_width; }
    std::int32_t height() const { return m_height; }
    std::int32_t numTextures() const { return m_numTextures; }
    const ByteArrayPtr& data() const { return m_data; }

private:
    std::string m_format;
    std::int32_t m_width = 0;
    std::int32_t m_height = 0;
    std::int32_t m_numTextures = 0;
    ByteArrayPtr m_data;
};

} // namespace kv::scene
