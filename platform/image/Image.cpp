#include "platform/image/Image.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>
// jpeglib.h first: jerror.h needs its types.
#include <jerror.h>
#include <png.h>
#include <zlib.h>

#include "platform/EventLoop.h"

namespace kv::platform {

namespace {

bool withinLimits(std::uint64_t width, std::uint64_t height, std::string& error)
{
    if (width == 0 || height == 0 || width > kMaxImageSide || height > kMaxImageSide ||
        width * height > kMaxImagePixels) {
        error = "image size " + std::to_string(width) + "x" + std::to_string(height) + " out of range";
        return false;
    }
    return true;
}

std::uint32_t bigEndian32(const std::uint8_t* p)
{
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

// The bytes the PNG's filtered rows take once inflated (Adam7 passes included), from its IHDR; 0 when unknown.
std::uint64_t pngRawSize(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() < 33 || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0)
        return 0;
    const std::uint64_t width = bigEndian32(bytes.data() + 16);
    const std::uint64_t height = bigEndian32(bytes.data() + 20);
    const unsigned depth = bytes[24];
    const unsigned channels[] = {1, 0, 3, 1, 2, 0, 4};
    if (bytes[25] > 6 || channels[bytes[25]] == 0)
        return 0;
    const std::uint64_t bitsPerPixel = depth * channels[bytes[25]];
    auto passSize = [&](std::uint64_t x0, std::uint64_t y0, std::uint64_t dx, std::uint64_t dy) -> std::uint64_t {
        const std::uint64_t cols = width > x0 ? (width - x0 + dx - 1) / dx : 0;
        const std::uint64_t rows = height > y0 ? (height - y0 + dy - 1) / dy : 0;
        return cols == 0 ? 0 : rows * (1 + (cols * bitsPerPixel + 7) / 8);
    };
    if (bytes[28] == 0)
        return passSize(0, 0, 1, 1);
    return passSize(0, 0, 8, 8) + passSize(4, 0, 8, 8) + passSize(0, 4, 4, 8) + passSize(2, 0, 4, 4) +
           passSize(0, 2, 2, 4) + passSize(1, 0, 2, 2) + passSize(0, 1, 1, 2);
}

// True when the image data inflates to at least `needed` bytes. Inflates into a small scratch buffer, so a
// damaged or truncated stream is found before the picture's memory is taken.
bool pngDataHolds(std::span<const std::uint8_t> bytes, std::uint64_t needed)
{
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return false;
    std::vector<std::uint8_t> scratch(64 * 1024);
    std::uint64_t produced = 0;
    bool ended = false;
    for (std::size_t at = 8; at + 8 <= bytes.size() && !ended && produced < needed;) {
        const std::uint64_t length = bigEndian32(bytes.data() + at);
        const bool data = std::memcmp(bytes.data() + at + 4, "IDAT", 4) == 0;
        const std::size_t start = at + 8;
        const std::size_t available = static_cast<std::size_t>(std::min<std::uint64_t>(length, bytes.size() - start));
        if (data) {
            stream.next_in = const_cast<Bytef*>(bytes.data() + start);
            stream.avail_in = static_cast<uInt>(available);
            while (stream.avail_in > 0 && produced < needed) {
                stream.next_out = scratch.data();
                stream.avail_out = static_cast<uInt>(scratch.size());
                const int result = inflate(&stream, Z_NO_FLUSH);
                produced += scratch.size() - stream.avail_out;
                if (result == Z_STREAM_END) {
                    ended = true;
                    break;
                }
                if (result != Z_OK)
                    break;
            }
        }
        at = start + available + 4;
    }
    inflateEnd(&stream);
    return produced >= needed;
}

// Pictures up to this size are decoded straight away; past it the data is checked first.
constexpr std::uint64_t kCheckedPngBytes = 16u * 1024 * 1024;

std::shared_ptr<Image> decodePng(std::span<const std::uint8_t> bytes, std::string& error)
{
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
        error = std::string("PNG: ") + png.message;
        return nullptr;
    }
    if (!withinLimits(png.width, png.height, error)) {
        png_image_free(&png);
        return nullptr;
    }
    // Deflate packs at most 1032 bytes into one, and every row holds a filter byte and at least one bit per
    // pixel: data shorter than that cannot hold the picture, so it is refused before the pixels are allocated.
    const std::uint64_t leastRaw = std::uint64_t{png.height} * (1 + (std::uint64_t{png.width} + 7) / 8);
    if (std::uint64_t{bytes.size()} * 1032 < leastRaw) {
        error = "PNG: " + std::to_string(bytes.size()) + " bytes cannot hold a " + std::to_string(png.width) + "x" +
                std::to_string(png.height) + " picture (truncated or damaged)";
        png_image_free(&png);
        return nullptr;
    }
    png.format = PNG_FORMAT_RGBA;
    if (PNG_IMAGE_SIZE(png) > kCheckedPngBytes && !pngDataHolds(bytes, pngRawSize(bytes))) {
        error = "PNG: the image data is shorter than a " + std::to_string(png.width) + "x" +
                std::to_string(png.height) + " picture (truncated or damaged)";
        png_image_free(&png);
        return nullptr;
    }
    auto image = std::make_shared<Image>();
    image->width = static_cast<std::int32_t>(png.width);
    image->height = static_cast<std::int32_t>(png.height);
    image->pixels.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, image->pixels.data(), 0, nullptr)) {
        error = std::string("PNG: ") + png.message;
        png_image_free(&png);
        return nullptr;
    }
    return image;
}

struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void jpegFail(j_common_ptr info)
{
    auto* error = reinterpret_cast<JpegError*>(info->err);
    (*info->err->format_message)(info, error->message);
    std::longjmp(error->jump, 1);
}

// Warnings are quiet, except running out of data: the library would fill the rest with grey.
void jpegWarning(j_common_ptr info, int level)
{
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF)
        jpegFail(info);
}

// Kept free of objects with destructors: the library leaves through longjmp.
bool decodeJpegInto(std::span<const std::uint8_t> bytes, Image& image, std::string& error)
{
    jpeg_decompress_struct info;
    JpegError jerr;
    info.err = jpeg_std_error(&jerr.manager);
    jerr.manager.error_exit = jpegFail;
    jerr.manager.emit_message = jpegWarning;
    jerr.message[0] = 0;
    if (setjmp(jerr.jump)) {
        jpeg_destroy_decompress(&info);
        error = std::string("JPEG: ") + jerr.message;
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    if (!withinLimits(info.image_width, info.image_height, error)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // With Huffman coding each 8 x 8 block of the full-resolution component costs at least one bit, so shorter
    // data cannot hold the picture; it is refused before a progressive decode allocates the whole picture.
    const std::uint64_t blocks =
        (std::uint64_t{info.image_width} + 7) / 8 * ((std::uint64_t{info.image_height} + 7) / 8);
    if (!info.arith_code && std::uint64_t{bytes.size()} * 8 < blocks) {
        error = "JPEG: " + std::to_string(bytes.size()) + " bytes cannot hold a " + std::to_string(info.image_width) +
                "x" + std::to_string(info.image_height) + " picture (truncated or damaged)";
        jpeg_destroy_decompress(&info);
        return false;
    }
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    image.width = static_cast<std::int32_t>(info.output_width);
    image.height = static_cast<std::int32_t>(info.output_height);
    const std::size_t stride = static_cast<std::size_t>(info.output_width) * 4;
    const std::size_t whole = stride * info.output_height;
    while (info.output_scanline < info.output_height) {
        // Room grows with the rows that arrive, so damaged data never costs the whole picture up front.
        const std::size_t needed = stride * (info.output_scanline + 1);
        if (image.pixels.size() < needed)
            image.pixels.resize(std::min(whole, std::max(needed, image.pixels.size() * 2)));
        JSAMPROW row = image.pixels.data() + stride * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    if (cmyk) {
        // Photoshop-style JPEGs store inverted CMYK; convert in place to RGB with opaque alpha.
        for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
            const unsigned k = image.pixels[i + 3];
            for (int c = 0; c < 3; ++c)
                image.pixels[i + c] = static_cast<std::uint8_t>(image.pixels[i + c] * k / 255);
            image.pixels[i + 3] = 255;
        }
    }
    return true;
}

} // namespace

ImageFormat sniffImageFormat(std::span<const std::uint8_t> bytes)
{
    static constexpr std::uint8_t png[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (bytes.size() >= sizeof png && std::memcmp(bytes.data(), png, sizeof png) == 0)
        return ImageFormat::Png;
    if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF)
        return ImageFormat::Jpeg;
    return ImageFormat::Unknown;
}

std::shared_ptr<Image> decodeImage(std::span<const std::uint8_t> bytes, std::string& error)
{
    switch (sniffImageFormat(bytes)) {
    case ImageFormat::Png:
        return decodePng(bytes, error);
    case ImageFormat::Jpeg: {
        auto image = std::make_shared<Image>();
        if (!decodeJpegInto(bytes, *image, error))
            return nullptr;
        return image;
    }
    case ImageFormat::Unknown:
        break;
    }
    error = "not a PNG or JPEG picture";
    return nullptr;
}

void ImageDecoder::start(std::shared_ptr<const std::vector<std::uint8_t>> bytes, Callback done)
{
    m_token = std::make_shared<int>(0);
    m_finished = false;
    m_bytesTotal = bytes ? bytes->size() : 0;
    m_loop->post([this, weak = std::weak_ptr(m_token), bytes = std::move(bytes), done = std::move(done)] {
        if (weak.expired())
            return; // unloaded or destroyed: `this` may be gone
        std::string error;
        std::shared_ptr<Image> image;
        if (bytes)
            image = decodeImage(*bytes, error);
        else
            error = "no data";
        m_finished = true;
        done(std::move(image), error);
    });
}

} // namespace kv::platform
