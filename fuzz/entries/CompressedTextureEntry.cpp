// Arbitrary bytes as a compressed-texture file: the scene graph's header read (AtfData) and the GPU layer's
// whole-file parse. A file the GPU layer accepts has levels inside the buffer, of the sizes its header gives,
// and the scene graph reads the same format and size from it; DXT levels decode to whole pictures.
#include <memory>
#include <string>
#include <vector>

#include "base/Errors.h"
#include "fuzz/entries/FuzzCheck.h"
#include "fuzz/entries/FuzzEntries.h"
#include "platform/gpu/CompressedTexture.h"
#include "scene/textures/AtfData.h"
#include "scene/textures/Texture.h"

using kv::platform::CompressedTextureFile;

void kv::fuzz::fuzzCompressedTexture(std::span<const std::uint8_t> data)
{
    std::unique_ptr<scene::AtfData> header;
    try {
        header = std::make_unique<scene::AtfData>(std::make_shared<const scene::ByteArray>(data.begin(), data.end()));
        fuzzCheck(scene::AtfData::isAtfData(*header->data()), "a read header starts with ATF");
        (void)scene::Texture::toGpuFormat(header->format());
    } catch (const base::Error&) {
    }

    CompressedTextureFile file;
    std::string error;
    if (!CompressedTextureFile::parse(data, 0, file, error)) {
        fuzzCheck(!error.empty(), "a refused file says why");
        return;
    }
    fuzzCheck(header != nullptr, "a file the GPU layer reads has a header the scene graph reads");
    fuzzCheck(scene::Texture::toGpuFormat(header->format()) == file.format, "both layers read one format");
    fuzzCheck(header->width() == file.width && header->height() == file.height, "both layers read one size");
    if (data[5] == 0)
        fuzzCheck(header->numTextures() == static_cast<std::int32_t>(file.levels.size()), "both read one level count");
    fuzzCheck(!file.levels.empty(), "a file has a level");
    platform::BlockFormat blocks{};
    const bool compressed = file.blockFormat(blocks);
    for (std::size_t k = 0; k < file.levels.size(); ++k) {
        const auto& level = file.levels[k];
        fuzzCheck(level.data.data() >= data.data() &&
                      level.data.data() + level.data.size() <= data.data() + data.size(),
                  "a level lies inside the buffer");
        fuzzCheck(level.width == std::max(file.width >> k, 1) && level.height == std::max(file.height >> k, 1),
                  "a level halves the one before");
        if (compressed && file.codec == platform::PayloadCodec::Dxt) {
            std::vector<std::uint8_t> rgba;
            fuzzCheck(platform::decompressDxt(blocks, level.data, level.width, level.height, rgba) &&
                          rgba.size() == static_cast<std::size_t>(level.width) * level.height * 4,
                      "a DXT level decodes to a whole picture");
        }
    }
}
