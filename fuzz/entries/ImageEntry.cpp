// Arbitrary bytes decoded as a picture (PNG or JPEG by their signature). A decoded picture is within the
// limits and has all its pixels; a refusal says why.
#include <string>

#include "fuzz/entries/FuzzCheck.h"
#include "fuzz/entries/FuzzEntries.h"
#include "platform/image/Image.h"

void kv::fuzz::fuzzImage(std::span<const std::uint8_t> data)
{
    const platform::ImageFormat format = platform::sniffImageFormat(data);
    std::string error;
    const auto image = platform::decodeImage(data, error);
    if (!image) {
        fuzzCheck(!error.empty(), "a refused picture says why");
        return;
    }
    fuzzCheck(format != platform::ImageFormat::Unknown, "only a known format decodes");
    fuzzCheck(image->width > 0 && image->height > 0 && image->width <= platform::kMaxImageSide &&
                  image->height <= platform::kMaxImageSide &&
                  std::uint64_t(image->width) * std::uint64_t(image->height) <= platform::kMaxImagePixels,
              "a decoded picture is within the limits");
    fuzzCheck(image->pixels.size() == std::size_t(image->width) * std::size_t(image->height) * 4,
              "a decoded picture has every pixel");
}
