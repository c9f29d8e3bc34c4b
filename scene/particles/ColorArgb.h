#pragma once

#include <algorithm>
#include <cstdint>

namespace kv::scene {

// A colour with alpha as four doubles, nominally 0 … 1 each; particles keep theirs unclamped while they fade.
struct ColorArgb {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 0;

    // Each channel clamped to 0 … 1, times 255, truncated (0.5 gives 127). Inline: every living emitter
    // particle packs its colour once per frame.
    std::uint32_t toRgb() const { return channelByte(red) << 16 | channelByte(green) << 8 | channelByte(blue); }
    std::uint32_t toArgb() const { return channelByte(alpha) << 24 | toRgb(); }
    // Red, green and blue from 0xRRGGBB; alpha stays.
    void fromRgb(std::uint32_t color);
    void fromArgb(std::uint32_t color);
    void copyFrom(const ColorArgb& argb) { *this = argb; }

    // A new record (all channels 0) filled by the instance operation, so the alpha of createFromRgb is 0.
    static ColorArgb createFromRgb(std::uint32_t color);
    static ColorArgb createFromArgb(std::uint32_t color);

private:
    // NaN reads as 0 (std::max keeps its first argument when the other is NaN). Without branches: colours fade
    // across the bounds all the time.
    static std::uint32_t channelByte(double value)
    {
        return static_cast<std::uint32_t>(std::min(1.0, std::max(0.0, value)) * 255.0);
    }
};

} // namespace kv::scene
