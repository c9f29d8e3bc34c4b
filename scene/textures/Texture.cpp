/*
 * Turns a format name into the GPU format by exact, case-sensitive comparison; a name that matches
 * none throws, so a misspelt one never falls back to a default.
 */
#include "scene/textures/Texture.h"

#include "base/Errors.h"

namespace kv::scene {

platform::TextureFormat Texture::toGpuFormat(std::string_view format)
{
    if (format == "bgra")
        return platform::TextureFormat::BGRA;
    if (format == "bgraPacked4444")
        return platform::TextureFormat::BGRAPacked4444;
    if (format == "compressed")
        return platform::TextureFormat::Compressed;
    if (format == "compressedAlpha")
        return platform::TextureFormat::CompressedAlpha;
    throw base::ArgumentError("Invalid texture format: " + std::string(format));
}

} // namespace kv::scene
