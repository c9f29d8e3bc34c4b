#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace kv::platform {

class EventLoop;

// A decoded picture: width × height pixels, 4 bytes each in the order R, G, B, A, rows top to bottom, alpha
// not premultiplied.
struct Image {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint8_t> pixels;

    // Frees the pixels; the image reads as 0 × 0 afterwards.
    void dispose()
    {
        width = 0;
        height = 0;
        pixels = {};
    }
};

// Largest picture accepted, so that a hostile header cannot make us allocate gigabytes.
inline constexpr std::int32_t kMaxImageSide = 16384;
inline constexpr std::uint64_t kMaxImagePixels = 64ull * 1024 * 1024;

enum class ImageFormat { Unknown, Png, Jpeg };
ImageFormat sniffImageFormat(std::span<const std::uint8_t> bytes);

// Decodes PNG (any colour type, 16-bit reduced to 8) and JPEG (grey, RGB, CMYK) into RGBA. Returns null and
// fills error for anything else, damaged data or a picture over the limits.
std::shared_ptr<Image> decodeImage(std::span<const std::uint8_t> bytes, std::string& error);

// Decodes on the loop: start() returns at once and the result arrives from the loop's posted work, never inside
// start(). unload() (or destruction) means the callback never runs.
class ImageDecoder {
public:
    using Callback = std::function<void(std::shared_ptr<Image> image, const std::string& error)>;

    explicit ImageDecoder(EventLoop& loop)
        : m_loop(&loop)
    {
    }
    ~ImageDecoder() { unload(); }
    ImageDecoder(const ImageDecoder&) = delete;
    ImageDecoder& operator=(const ImageDecoder&) = delete;

    void start(std::shared_ptr<const std::vector<std::uint8_t>> bytes, Callback done);
    void unload() { m_token.reset(); }
    bool running() const { return m_token != nullptr && !m_finished; }
    // The size of the encoded input.
    std::uint64_t bytesTotal() const { return m_bytesTotal; }

private:
    EventLoop* m_loop;
    std::shared_ptr<int> m_token;
    std::uint64_t m_bytesTotal = 0;
    bool m_finished = false;
};

} // namespace kv::platform
