/*
 * Unpacks 0xAARRGGBB colours by shifting, masking and dividing by 255, so 0xFF becomes exactly 1
 * and 0x80 about 0.502; the static forms fill a fresh record the same way.
 */
#include "scene/particles/ColorArgb.h"

namespace kv::scene {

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
