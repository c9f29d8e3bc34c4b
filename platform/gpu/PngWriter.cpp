/*
 * Encodes a pixel buffer as a PNG wholly in memory, then hands the finished bytes to replaceFile
 * in one go. writePng checks the buffer and owns the output and row vectors; encodeInto drives
 * libpng, whose write callback appends to that output. Because the file is touched last, a failed
 * encode leaves whatever was at the path as it was.
 */
#include "platform/gpu/PngWriter.h"

#include <png.h>

#include <cstring>
#include <vector>

#include "platform/files/AtomicFile.h"

namespace kv::platform {
namespace {

bool fail(std::string* error, const std::string& text)
{
    if (error)
        *error = text;
    return false;
}

void appendToVector(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void flushNothing(png_structp) { }

// Kept free of objects with destructors: libpng leaves through longjmp.
bool encodeInto(const PixelBuffer& pixels, std::vector<std::uint8_t>& out, std::vector<png_bytep>& rows)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = png && info;
    // setjmp returns 0 on the first pass; a later libpng error jumps back here with a non-zero
    // value. png and info are not changed after this point, so both still hold for the cleanup
    // below.
    if (ok && setjmp(png_jmpbuf(png))) {
        ok = false;
    } else if (ok) {
        png_set_write_fn(png, &out, appendToVector, flushNothing);
        png_set_IHDR(png, info, static_cast<png_uint_32>(pixels.width), static_cast<png_uint_32>(pixels.height), 8,
                     PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        for (std::size_t y = 0; y < rows.size(); ++y)
            rows[y] = const_cast<png_bytep>(pixels.rgba.data() + y * static_cast<std::size_t>(pixels.width) * 4);
        png_write_info(png, info);
        png_write_image(png, rows.data());
        png_write_end(png, nullptr);
    }
    // Reached after success, a failed create and a jump alike.
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    return ok;
}

} // namespace

bool writePng(const std::filesystem::path& path, const PixelBuffer& pixels, std::string* error)
{
    // The exact size match keeps each row pointer inside the buffer: 2 x 3 pixels must come with
    // 24 bytes.
    if (pixels.width <= 0 || pixels.height <= 0 ||
        pixels.rgba.size() != static_cast<std::size_t>(pixels.width) * static_cast<std::size_t>(pixels.height) * 4)
        return fail(error, "no pixels to write");
    std::vector<std::uint8_t> encoded;
    std::vector<png_bytep> rows(static_cast<std::size_t>(pixels.height));
    if (!encodeInto(pixels, encoded, rows))
        return fail(error, "cannot encode PNG " + path.string());
    if (const int failed = replaceFile(path, encoded))
        return fail(error, "cannot write PNG " + path.string() + ": " + std::strerror(failed));
    return true;
}

} // namespace kv::platform
