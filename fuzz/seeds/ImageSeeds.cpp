/*
 * Encodes synthetic pictures as compressed textures, PNGs and JPEGs and hands the bytes to a
 * SeedWriter as named seeds. One generator makes the RGBA pixels of the small seeds, which then
 * pass through the platform's texture and PNG writers or through libjpeg. The large PNGs use
 * neither generator nor writer: they are put together chunk by chunk, so that the declared size
 * and the stored rows can disagree. Each public function names its target on the SeedWriter before
 * it adds seeds.
 */
#include "fuzz/seeds/ImageSeeds.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <jpeglib.h>
#include <pugixml.hpp>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <zip.h>
#include <zlib.h>

#include "base/EncodedConfig.h"
#include "base/amf3/AMF3Writer.h"
#include "fuzz/entries/AnyRecords.h"
#include "fuzz/entries/FuzzDigest.h"
#include "fuzz/entries/FuzzKeys.h"
#include "fuzz/entries/ReadAnyTypes.h"
#include "net/ByteArrayEx.h"
#include "net/CommandSet.h"
#include "net/DIYCodec.h"
#include "net/messages/AllMessages.h"
#include "net/messages/SsKey.h"
#include "net/messages/hero/BattleConfigForm.h"
#include "net/messages/hero/battle.h"
#include "net/messages/login/login.h"
#include "net/messages/login/player.h"
#include "net/messages/map/arena.h"
#include "net/messages/records/shop.h"
#include "net/messages/shop/shop.h"
#include "platform/gpu/CompressedTexture.h"
#include "platform/gpu/PngWriter.h"
#include "server/features/BattleResolver.h"

namespace kv::fuzz::seeds {

namespace {

// A small picture with colour, alpha and a gradient, so every codec has something to encode.
Bytes picture(int width, int height)
{
    Bytes rgba(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            // The ramp runs from 0 to 255 inclusive: a width of 4 gives 0, 85, 170, 255. The max
            // keeps a one-pixel side from dividing by zero, and that pixel gets 0.
            p[0] = static_cast<std::uint8_t>(x * 255 / std::max(width - 1, 1));
            p[1] = static_cast<std::uint8_t>(y * 255 / std::max(height - 1, 1));
            p[2] = static_cast<std::uint8_t>((x + y) % 2 ? 200 : 40);
            // Integer halving: at width 7 columns 0 to 2 are opaque and 3 to 6 are 128, while a
            // one-pixel picture has no opaque column.
            p[3] = static_cast<std::uint8_t>(x < width / 2 ? 255 : 128);
        }
    }
    return rgba;
}

} // namespace

// DXT and ETC2 code blocks of 4x4 pixels, so the small picture is exactly one block and the wide
// one two. The mip seeds use 8x4 because its first halving, 4x2, is already smaller than a block.
void compressedTextureSeeds(SeedWriter& out)
{
    using kv::platform::PayloadCodec;
    using kv::platform::TextureFormat;
    out.target("compressed_texture");
    const Bytes small = picture(4, 4);
    const Bytes wide = picture(8, 4);
    out.seed("bgra-4x4",
             kv::platform::writeCompressedTexture(small, 4, 4, TextureFormat::BGRA, PayloadCodec::Raw, false));
    out.seed("bgra-8x4-mips",
             kv::platform::writeCompressedTexture(wide, 8, 4, TextureFormat::BGRA, PayloadCodec::Raw, true));
    out.seed("dxt1-8x4-mips",
             kv::platform::writeCompressedTexture(wide, 8, 4, TextureFormat::Compressed, PayloadCodec::Dxt, true));
    out.seed("dxt5-4x4", kv::platform::writeCompressedTexture(small, 4, 4, TextureFormat::CompressedAlpha,
                                                              PayloadCodec::Dxt, false));
    out.seed("etc2-8x4-mips",
             kv::platform::writeCompressedTexture(wide, 8, 4, TextureFormat::Compressed, PayloadCodec::Etc2, true));
    out.seed("etc2-alpha-4x4", kv::platform::writeCompressedTexture(small, 4, 4, TextureFormat::CompressedAlpha,
                                                                    PayloadCodec::Etc2, false));
}

namespace {

// The client writes no JPEG; the seeds come from the same library that decodes them.
Bytes jpeg(int width, int height, bool grey, bool progressive)
{
    const Bytes rgba = picture(width, height);
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    // The stock handler exits the process on a fatal libjpeg error, which is why the calls below
    // have no failure path.
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Starting from a null buffer makes libjpeg allocate and grow the memory itself; the caller
    // then owns it and has to free it.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = grey ? 1 : 3;
    info.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    // The defaults depend on the input colour space set above, and they would overwrite quality or
    // progressive settings made earlier, so this order matters.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    if (progressive)
        jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    // Sized for RGB; a grey picture fills just the first third.
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * 3);
    while (info.next_scanline < info.image_height) {
        const std::uint8_t* source = &rgba[static_cast<std::size_t>(info.next_scanline) * width * 4];
        for (int x = 0; x < width; ++x) {
            // Grey takes the green channel, the vertical ramp: the three rows of a 9x3 picture are
            // 0, 127 and 255. RGB drops the alpha byte.
            if (grey)
                row[x] = source[x * 4 + 1];
            else
                std::copy(source + x * 4, source + x * 4 + 3, &row[x * 3]);
        }
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    // The buffer pointer and size are final only after this call, so the copy has to follow it.
    jpeg_finish_compress(&info);
    Bytes out(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return out;
}

} // namespace

void imageSeeds(SeedWriter& out, const fs::path& scratch)
{
    out.target("image");
    for (const auto& [width, height] : {std::pair{1, 1}, std::pair{7, 5}}) {
        kv::platform::PixelBuffer pixels{width, height, picture(width, height)};
        // The PNG writer works on a path, so each picture goes through the same scratch file,
        // which is read back and removed before the next one.
        const fs::path file = scratch / "seed.png";
        std::string error;
        if (!kv::platform::writePng(file, pixels, &error))
            throw std::runtime_error(error);
        out.seed("png-" + std::to_string(width) + "x" + std::to_string(height), readFile(file));
        fs::remove(file);
    }
    // With the default chroma subsampling a colour JPEG is coded in 16x16 units: 8x8 fills part of
    // one and 16x16 exactly one. The 9x3 grey picture needs a second 8x8 block for its last
    // column.
    out.seed("jpeg-rgb-8x8", jpeg(8, 8, false, false));
    out.seed("jpeg-grey-9x3", jpeg(9, 3, true, false));
    out.seed("jpeg-progressive-16x16", jpeg(16, 16, false, true));
}

namespace {

// A PNG chunk: length, type, data, CRC.
void pngChunk(Bytes& out, const char* type, const Bytes& data)
{
    const auto be32 = [&out](std::uint32_t v) {
        // Highest byte first, as PNG requires: 2100 is written as 00 00 08 34.
        for (int shift = 24; shift >= 0; shift -= 8)
            out.push_back(static_cast<std::uint8_t>(v >> shift));
    };
    be32(static_cast<std::uint32_t>(data.size()));
    // Taken after the length is written, because the CRC covers the type and data but not the
    // length. For an empty IEND it covers the four type bytes alone.
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    be32(static_cast<std::uint32_t>(crc32(0, out.data() + typeAt, static_cast<uInt>(out.size() - typeAt))));
}

// A grey PNG whose rows are all zero, declared width x height; only the first `keep` bytes of its compressed
// rows are written when keep is set (a picture that claims far more than it holds).
Bytes bigPng(std::uint32_t width, std::uint32_t height, std::size_t keep = 0)
{
    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    for (std::uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            header.push_back(static_cast<std::uint8_t>(v >> shift));
    header.insert(header.end(), {8, 0, 0, 0, 0}); // 8-bit grey, deflate, no filter method, no interlace
    pngChunk(out, "IHDR", header);
    // Each row is a zero filter byte followed by one byte per pixel, so 2100x2100 takes 2100 *
    // 2101 = 4,412,100 bytes.
    const Bytes raw(std::size_t(height) * (1 + width), 0);
    // On input to compress2 this is the capacity of the buffer, on return the length really used.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    Bytes packed(size);
    if (compress2(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK)
        throw std::runtime_error("cannot compress the PNG rows");
    // A keep beyond the compressed length has no effect. The cut comes before the chunk is
    // written, so the chunk's length and CRC match the shortened data and just the zlib stream
    // inside ends early.
    packed.resize(keep != 0 ? std::min<std::size_t>(keep, size) : size);
    pngChunk(out, "IDAT", packed);
    pngChunk(out, "IEND", {});
    return out;
}

} // namespace

void largePngSeeds(SeedWriter& out)
{
    out.into("image");
    // Past the 16 MB of pixels decoded without a check: whole (zeros inflate to every row), and cut short
    // enough to pass the first length check and meet the inflating one.
    out.seed("png-grey-2100x2100-zero-rows", bigPng(2100, 2100));
    // Deflate expands at most about 1032 to 1, so 1024 bytes yield about 1 MB at best of the 4.4
    // MB of rows declared.
    out.seed("png-grey-2100x2100-cut-rows", bigPng(2100, 2100, 1024));
    out.seed("png-grey-4000x4000-cut-rows", bigPng(4000, 4000, 4096));
}

} // namespace kv::fuzz::seeds
