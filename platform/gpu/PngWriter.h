#pragma once

#include <filesystem>
#include <string>

#include "platform/gpu/GpuContext.h"

namespace kv::platform {

// Writes RGBA pixels as an 8-bit RGBA PNG. The file is replaced atomically (replaceFile), so a failed write
// never leaves half a file. False with the reason on failure.
bool writePng(const std::filesystem::path& path, const PixelBuffer& pixels, std::string* error = nullptr);

} // namespace kv::platform
