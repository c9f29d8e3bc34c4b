#include "platform/image/Image.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>
#include <png.h>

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
    png.format = PNG_FORMAT_RGBA;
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

void jpegQuiet(j_common_ptr, int) {}

// Kept free of objects with destructors: the library leaves through longjmp.
bool decodeJpegInto(std::span<const std::uint8_t> bytes, Image& image, std::string& error)
{
    jpeg_decompress_struct info;
    JpegError jerr;
    info.err = jpeg_std_error(&jerr.manager);
    jerr.manager.error_exit = jpegFail;
    jerr.manager.emit_message = jpegQuiet;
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
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    image.width = static_cast<std::int32_t>(info.output_width);
    image.height = static_cast<std::int32_t>(info.output_height);
    image.pixels.resize(static_cast<std::size_t>(info.output_width) * info.output_height * 4);
    const std::size_t stride = static_cast<std::size_t>(info.output_width) * 4;
    while (info.output_scanline < info.output_height) {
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
