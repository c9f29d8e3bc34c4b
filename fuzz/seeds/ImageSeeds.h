#pragma once
// The picture seeds: compressed textures, JPEG and PNG pictures, and PNGs that declare more than they hold.

#include <filesystem>

#include "fuzz/seeds/SeedWriter.h"

namespace kv::fuzz::seeds {

void compressedTextureSeeds(SeedWriter& out);
// `scratch` is where the pictures are made before they are read back.
void imageSeeds(SeedWriter& out, const std::filesystem::path& scratch);
void largePngSeeds(SeedWriter& out);

} // namespace kv::fuzz::seeds
