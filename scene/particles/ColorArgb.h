#pragma once

#include <cstdint>

namespace kv::scene {

// A colour with alpha as four doubles, nominally 0 … 1 each; particles keep theirs unclamped while they fade.
struct ColorArgb {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 0;

    // Each channel clamped to 0 … 1, times 255, truncated (0.5 gives 127).
    std::uint32_t toRgb() const;
    std::uint32_t toArgb() const;
    // Red, green and blue from 0xRRGGBB; alpha stays.
    void fromRgb(std::uint32_t color);
    void fromArgb(std::uint32_t color);
    void copyFrom(const ColorArgb& argb) { *this = argb; }

    // A new record (all channels 0) filled by the instance operation, so the alpha of createFromRgb is 0.
    static ColorArgb createFromRgb(std::uint32_t color);
    static ColorArgb createFromArgb(std::uint32_t color);
};

} // namespace kv::scene
