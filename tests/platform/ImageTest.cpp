/*
 * Checks that PNG and JPEG data decode into rows of RGBA bytes, and that damaged data gives an
 * error without first costing a picture's worth of memory. The inputs are encoded here with libpng
 * and libjpeg, then cut short or given a false header. Around the decode of such input the largest
 * single allocation is recorded and held against a bound. The decoder object that delivers its
 * result through the event loop is tested here as well.
 */
#include "platform/image/Image.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include <gtest/gtest.h>
#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

#include "platform/EventLoop.h"
#include "tests/counting/CountedNew.h"

using kv::platform::decodeImage;
using kv::platform::Image;

namespace {

// Writes through libpng's simplified interface in two calls: with a null buffer the first only
// reports the size needed, and the second fills a buffer of that size. The final resize keeps just
// the bytes really written. A row stride of 0 means tightly packed rows.
std::vector<std::uint8_t> encodePng(int width, int height, const std::vector<std::uint8_t>& rgba)
{
    png_image png;
    // libpng requires the structure to be zeroed, apart from the version, before its first use.
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = width;
    png.height = height;
    png.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    png_image_write_to_memory(&png, nullptr, &size, 0, rgba.data(), 0, nullptr);
    std::vector<std::uint8_t> out(size);
    EXPECT_TRUE(png_image_write_to_memory(&png, out.data(), &size, 0, rgba.data(), 0, nullptr));
    out.resize(size);
    return out;
}

// libpng calls this many times with small pieces. The vector passed to png_set_write_fn comes back
// as the io pointer and must outlive the writing.
void appendTo(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// The simplified interface offers no interlacing, so this one uses the full interface. It returns
// an empty vector on failure, which the caller has to check.
std::vector<std::uint8_t> encodeInterlacedPng(int width, int height, const std::vector<std::uint8_t>& rgba)
{
    std::vector<std::uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::vector<png_bytep> rows(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        rows[y] = const_cast<png_bytep>(rgba.data() + static_cast<std::size_t>(y) * width * 4);
    // libpng reports an error by jumping back to this point with a nonzero value. The output and
    // the row table are created before it, so the jump skips no destructor of theirs and the
    // cleanup below runs either way.
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_set_write_fn(png, &out, appendTo, nullptr);
        png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_ADAM7,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        png_set_interlace_handling(png);
        // Adam7 goes over the picture in seven passes. This call makes them all, which is why it
        // needs every row at once.
        png_write_image(png, rows.data());
        png_write_end(png, nullptr);
    } else {
        out.clear();
    }
    png_destroy_write_struct(&png, &info);
    return out;
}

// Encodes a picture of one colour, so a single row buffer serves for every scanline. Quality 95
// keeps the decoded values close to the given ones, but not equal to them.
std::vector<std::uint8_t> encodeJpeg(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                                     bool progressive = false)
{
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    // The standard handler ends the process on a fatal error, so no failure comes back to the
    // caller.
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Given a null buffer, libjpeg allocates one with malloc and replaces it as the data grows.
    // The pointer and size are final only after jpeg_finish_compress, and the buffer must be
    // released with free, since destroying the compressor leaves it alone.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = width;
    info.image_height = height;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    if (progressive)
        jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * 3);
    for (int x = 0; x < width; ++x) {
        row[x * 3] = r;
        row[x * 3 + 1] = g;
        row[x * 3 + 2] = b;
    }
    // jpeg_write_scanlines advances next_scanline, which is what ends the loop.
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    std::vector<std::uint8_t> out(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return out;
}

// The largest single allocation while fn runs, or 0 where the sanitizer cannot tell.
template <class F>
std::size_t largestAllocationIn(F&& fn)
{
    kv::test::watchLargestBlock();
    fn();
    return kv::test::stopLargestBlock();
}

} // namespace

TEST(Image, DecodesPngIntoStraightRgba)
{
    // Three alpha values below 255 show that colours are not multiplied by alpha: green at alpha
    // 128 must come back as 255, not 128.
    const std::vector<std::uint8_t> pixels = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 10, 20, 30, 40};
    const auto png = encodePng(2, 2, pixels);
    std::string error;
    const auto image = decodeImage(png, error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->width, 2);
    EXPECT_EQ(image->height, 2);
    EXPECT_EQ(image->pixels, pixels);
}

TEST(Image, DecodesJpegAsOpaqueRgba)
{
    const auto jpeg = encodeJpeg(16, 8, 200, 100, 50);
    std::string error;
    const auto image = decodeImage(jpeg, error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->width, 16);
    EXPECT_EQ(image->height, 8);
    ASSERT_EQ(image->pixels.size(), 16u * 8u * 4u);
    // JPEG is lossy, hence the tolerance of 4. Alpha is not stored in the file and must be exactly
    // 255.
    EXPECT_NEAR(image->pixels[0], 200, 4);
    EXPECT_NEAR(image->pixels[1], 100, 4);
    EXPECT_NEAR(image->pixels[2], 50, 4);
    EXPECT_EQ(image->pixels[3], 255);
}

TEST(Image, DamagedOrForeignDataIsAnErrorNotACrash)
{
    auto png = encodePng(2, 2, std::vector<std::uint8_t>(16, 7));
    auto jpeg = encodeJpeg(8, 8, 1, 2, 3);
    std::vector<std::vector<std::uint8_t>> inputs = {
        {},
        {'G', 'I', 'F', '8', '9', 'a'},
        std::vector<std::uint8_t>(png.begin(), png.begin() + png.size() / 2),
        std::vector<std::uint8_t>(jpeg.begin(), jpeg.begin() + 20),
    };
    // A PNG header claiming a huge picture.
    auto huge = png;
    // The width follows 8 signature bytes, 4 of chunk length and 4 of chunk type, so it starts at
    // byte 16. A width of 2 becomes 0x7f000002, over two thousand million.
    huge[16] = 0x7f; // width's top byte
    inputs.push_back(huge);
    for (const auto& input : inputs) {
        std::string error;
        EXPECT_EQ(decodeImage(input, error), nullptr);
        EXPECT_FALSE(error.empty());
    }
}

TEST(ImageDecoder, DeliversThroughTheLoopAndNotAfterUnload)
{
    kv::platform::ManualLoop loop;
    auto bytes = std::make_shared<const std::vector<std::uint8_t>>(encodePng(1, 1, {1, 2, 3, 4}));
    kv::platform::ImageDecoder decoder(loop);
    std::shared_ptr<Image> result;
    decoder.start(bytes, [&](std::shared_ptr<Image> image, const std::string&) { result = image; });
    EXPECT_TRUE(decoder.running());
    EXPECT_EQ(decoder.bytesTotal(), bytes->size());
    EXPECT_FALSE(result);
    // start() only schedules the delivery. The handler runs when the loop is polled.
    loop.poll();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->pixels, (std::vector<std::uint8_t>{1, 2, 3, 4}));

    bool called = false;
    decoder.start(bytes, [&](std::shared_ptr<Image>, const std::string&) { called = true; });
    // Unloading between start() and the poll must withdraw a result that is already due.
    decoder.unload();
    loop.poll();
    EXPECT_FALSE(called);
}

TEST(Image, TruncatedDataIsRefusedBeforeThePictureIsAllocated)
{
    // A PNG header declaring 8192 x 8192 followed by a few bytes: no deflate stream that short holds it.
    auto png = encodePng(1, 1, {1, 2, 3, 4});
    // Sizes are stored with the high byte first: 0x00002000 is 8192.
    png[16] = 0, png[17] = 0, png[18] = 0x20, png[19] = 0; // width 8192
    png[20] = 0, png[21] = 0, png[22] = 0x20, png[23] = 0; // height 8192
    // The checksum covers the chunk's 4 type bytes and 13 data bytes, 17 from offset 12, and is
    // stored right behind them at 29. Without the new value the header would be refused for its
    // checksum before its size was considered.
    const std::uint32_t crc = static_cast<std::uint32_t>(crc32(0, png.data() + 12, 17));
    for (int i = 0; i < 4; ++i)
        png[29 + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
    // A real 2048 x 2048 JPEG cut short after its first rows.
    auto jpeg = encodeJpeg(2048, 2048, 9, 9, 9);
    jpeg.resize(jpeg.size() / 8);
    // 16777216 bytes.
    const std::size_t wholePicture = 2048u * 2048u * 4u;

    std::string pngError, jpegError;
    const std::size_t pngPeak = largestAllocationIn([&] { EXPECT_EQ(decodeImage(png, pngError), nullptr); });
    const std::size_t jpegPeak = largestAllocationIn([&] { EXPECT_EQ(decodeImage(jpeg, jpegError), nullptr); });
    EXPECT_NE(pngError.find("cannot hold a 8192x8192 picture"), std::string::npos) << pngError;
    EXPECT_NE(jpegError.find("Premature end"), std::string::npos) << jpegError;
    // The declared picture would take 8192 * 8192 * 4 = 268435456 bytes, so staying below 1 MiB
    // shows that it was never allocated.
    EXPECT_LT(pngPeak, 1024u * 1024u);
    // The bound is looser than for PNG, 8 MiB, but still excludes a buffer for the whole picture.
    EXPECT_LT(jpegPeak, wholePicture / 2);

    // A progressive JPEG's decoder holds every block at once; its header must not buy that with a few bytes.
    auto progressive = encodeJpeg(4096, 4096, 9, 9, 9, true);
    progressive.resize(2000);
    std::string progressiveError;
    const std::size_t progressivePeak =
        largestAllocationIn([&] { EXPECT_EQ(decodeImage(progressive, progressiveError), nullptr); });
    EXPECT_NE(progressiveError.find("cannot hold a 4096x4096 picture"), std::string::npos) << progressiveError;
    EXPECT_LT(progressivePeak, 1024u * 1024u);

    // A whole picture still decodes.
    const auto whole = encodeJpeg(2048, 2048, 9, 9, 9);
    std::string error;
    const auto image = decodeImage(whole, error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->pixels.size(), wholePicture);
}

TEST(Image, ALargePngIsCheckedToHoldItsRowsBeforeItsPixelsAreAllocated)
{
    const int side = 2100; // past the size decoded without the check
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(side) * side * 4);
    // A row is 8400 bytes, which is not a multiple of 251, so neighbouring rows differ and a
    // misplaced row would show up in the comparison.
    for (std::size_t i = 0; i < rgba.size(); ++i)
        rgba[i] = static_cast<std::uint8_t>(i % 251);
    for (const bool interlaced : {false, true}) {
        SCOPED_TRACE(interlaced ? "interlaced" : "plain");
        const auto whole = interlaced ? encodeInterlacedPng(side, side, rgba) : encodePng(side, side, rgba);
        ASSERT_FALSE(whole.empty());
        // Cut inside the image data, but long enough to pass the size bound of deflate's best ratio.
        const std::vector<std::uint8_t> cut(whole.begin(),
                                            whole.begin() + static_cast<std::ptrdiff_t>(whole.size() / 2));
        std::string error;
        const std::size_t peak = largestAllocationIn([&] { EXPECT_EQ(decodeImage(cut, error), nullptr); });
        EXPECT_NE(error.find("truncated or damaged"), std::string::npos) << error;
        // The pixels would take 2100 * 2100 * 4 = 17640000 bytes in one block.
        EXPECT_LT(peak, 1024u * 1024u);

        const auto image = decodeImage(whole, error);
        ASSERT_TRUE(image) << error;
        EXPECT_TRUE(image->pixels == rgba);
    }
}
