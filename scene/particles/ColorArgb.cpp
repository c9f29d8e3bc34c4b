#include "scene/particles/ColorArgb.h"

namespace kv::scene {
namespace {

// NaN reads as 0.
std::uint32_t channelByte(double value)
{
    if (!(value > 0.0))
        return 0;
    if (value >= 1.0)
        return 255;
    return static_cast<std::uint32_t>(value * 255.0);
}

} // namespace

std::uint32_t ColorArgb::toRgb() const
{
    return channelByte(red) << 16 | channelByte(green) << 8 | channelByte(blue);
}

std::uint32_t ColorArgb::toArgb() const
{
    return channelByte(alpha) << 24 | toRgb();
}

void ColorArgb::fromRgb(std::uint32_t color)
{
    red = ((color >> 16) & 0xFF) / 255.0;
    green = ((color >> 8) & 0xFF) / 255.0;
    blue = (color & 0xFF) / 255.0;
}

void ColorArgb::fromArgb(std::uint32_t color)
{
    fromRgb(color);
    alpha = ((color >> 24) & 0xFF) / 255.0;
}

ColorArgb ColorArgb::createFromRgb(std::uint32_t color)
{
    ColorArgb result;
    result.fromRgb(color);
    return result;
}

ColorArgb ColorArgb::createFromArgb(std::uint32_t color)
{
    ColorArgb result;
    result.fromArgb(color);
    return result;
}

} // namespace kv::scene
