/*
 * Builds filter descriptions and turns their raw fields into bounded whole-pixel values. The
 * factories store arguments unchecked; limits apply at each read, so fields assigned directly
 * later are bounded too.
 */
#include "platform/text/TextFilter.h"

#include <algorithm>
#include <cmath>

namespace kv::platform {
namespace {

// Half the blur width, rounded, so the kernel of 2 * radius + 1 is centred on its pixel: blur 6
// gives 3, blur 5 also 3, blur 255 gives 128. NaN and infinity give 0, since converting them to
// int has no defined result.
int radius(double blur)
{
    return std::isfinite(blur) ? static_cast<int>(std::lround(std::clamp(blur, 0.0, 255.0) / 2)) : 0;
}

} // namespace

TextFilter TextFilter::blur(double blurX, double blurY, int quality)
{
    TextFilter f;
    f.kind = Kind::Blur;
    f.blurX = blurX, f.blurY = blurY, f.quality = quality;
    return f;
}

TextFilter TextFilter::glow(std::uint32_t color, double alpha, double blurX, double blurY, double strength, int quality)
{
    TextFilter f;
    f.kind = Kind::Glow;
    f.color = color, f.alpha = alpha, f.blurX = blurX, f.blurY = blurY, f.strength = strength, f.quality = quality;
    return f;
}

TextFilter TextFilter::dropShadow(double distance, double angle, std::uint32_t color, double alpha, double blurX,
                                  double blurY, double strength, int quality)
{
    TextFilter f = glow(color, alpha, blurX, blurY, strength, quality);
    f.kind = Kind::DropShadow;
    f.distance = distance, f.angle = angle;
    return f;
}

int TextFilter::passes() const { return std::clamp(quality, 1, 3); }
int TextFilter::radiusX() const { return radius(blurX); }
int TextFilter::radiusY() const { return radius(blurY); }

int TextFilter::offsetX() const
{
    if (kind != Kind::DropShadow || !std::isfinite(distance) || !std::isfinite(angle))
        return 0;
    // Distance 4 at 45 degrees gives 2.83, hence 3 pixels.
    return static_cast<int>(std::lround(std::cos(angle * M_PI / 180) * std::clamp(distance, -1000.0, 1000.0)));
}

int TextFilter::offsetY() const
{
    if (kind != Kind::DropShadow || !std::isfinite(distance) || !std::isfinite(angle))
        return 0;
    return static_cast<int>(std::lround(std::sin(angle * M_PI / 180) * std::clamp(distance, -1000.0, 1000.0)));
}

// Each pass spreads the ink by one radius, so passes add up: radius 2, one pass and offset 3 reach
// 6, the last pixel being a margin.
int TextFilter::reachX() const { return radiusX() * passes() + std::abs(offsetX()) + 1; }
int TextFilter::reachY() const { return radiusY() * passes() + std::abs(offsetY()) + 1; }

} // namespace kv::platform
