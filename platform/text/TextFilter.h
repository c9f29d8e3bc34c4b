#pragma once

#include <cstdint>

namespace kv::platform {

// A filter drawn on the CPU over rendered system-font text. The fields and defaults follow the usual
// blur, glow and drop-shadow descriptions: blur amounts are the width in pixels of the box kernel, applied
// `quality` times (1 to 3 passes); strength multiplies the blurred alpha.
struct TextFilter {
    enum class Kind : std::uint8_t { Blur, Glow, DropShadow };

    Kind kind = Kind::Glow;
    std::uint32_t color = 0xFF0000; // 0xRRGGBB
    double alpha = 1;
    double blurX = 6;
    double blurY = 6;
    double strength = 2;
    int quality = 1;
    // Drop shadows only: offset of the shadow, angle in degrees (0 = right, 90 = down).
    double distance = 0;
    double angle = 45;
    // Glow and shadow: draw inside the ink instead of around it.
    bool inner = false;
    // Glow and shadow: show only the effect, with the ink cut out of it.
    bool knockout = false;
    // Drop shadow: show only the shadow, the ink hidden.
    bool hideObject = false;

    static TextFilter blur(double blurX = 4, double blurY = 4, int quality = 1);
    static TextFilter glow(std::uint32_t color = 0xFF0000, double alpha = 1, double blurX = 6, double blurY = 6,
                           double strength = 2, int quality = 1);
    static TextFilter dropShadow(double distance = 4, double angle = 45, std::uint32_t color = 0, double alpha = 1,
                                 double blurX = 4, double blurY = 4, double strength = 1, int quality = 1);

    // The bounded values the filter is drawn with: box radius in pixels, passes, shadow offset in pixels.
    int radiusX() const;
    int radiusY() const;
    int passes() const;
    int offsetX() const;
    int offsetY() const;
    // How far the filter's effect can reach past the ink, in whole pixels, per side.
    int reachX() const;
    int reachY() const;
};

} // namespace kv::platform
