/*
 * Packs colour components into integers and takes them apart again by shifting and masking, beside
 * a set of named RGB constants. Everything usable is static and constexpr, and constructing a
 * Color throws. The getters mask to one byte, so they return 0 to 255 for any input.
 */
#pragma once

#include <cstdint>

#include "base/Errors.h"

namespace kv::scene {

// 32-bit ARGB and 24-bit RGB colour values. Components are shifted as given, neither clamped nor masked: an
// out-of-range component spills into the neighbouring bytes.
class Color {
public:
    static constexpr std::uint32_t WHITE = 0xFFFFFF;
    static constexpr std::uint32_t SILVER = 0xC0C0C0;
    static constexpr std::uint32_t GRAY = 0x808080;
    static constexpr std::uint32_t BLACK = 0x000000;
    static constexpr std::uint32_t RED = 0xFF0000;
    static constexpr std::uint32_t MAROON = 0x800000;
    static constexpr std::uint32_t YELLOW = 0xFFFF00;
    static constexpr std::uint32_t OLIVE = 0x808000;
    // As in the HTML colour names, LIME is full green and GREEN is half strength.
    static constexpr std::uint32_t LIME = 0x00FF00;
    static constexpr std::uint32_t GREEN = 0x008000;
    static constexpr std::uint32_t AQUA = 0x00FFFF;
    static constexpr std::uint32_t TEAL = 0x008080;
    static constexpr std::uint32_t BLUE = 0x0000FF;
    static constexpr std::uint32_t NAVY = 0x000080;
    static constexpr std::uint32_t FUCHSIA = 0xFF00FF;
    static constexpr std::uint32_t PURPLE = 0x800080;

    Color() { throw base::AbstractClassError(); }

    static constexpr std::uint32_t argb(std::int32_t alpha, std::int32_t red, std::int32_t green, std::int32_t blue)
    {
        // The casts come before the shifts so that an alpha of 128 or more does not shift into a
        // sign bit. For example, argb(255, 255, 128, 0) gives 0xFFFF8000, while a blue of 256
        // would set the lowest green bit.
        return (static_cast<std::uint32_t>(alpha) << 24) | (static_cast<std::uint32_t>(red) << 16) |
               (static_cast<std::uint32_t>(green) << 8) | static_cast<std::uint32_t>(blue);
    }
    static constexpr std::uint32_t rgb(std::int32_t red, std::int32_t green, std::int32_t blue)
    {
        // With components in range the top byte stays 0, so getAlpha on the result returns 0, not
        // 255.
        return (static_cast<std::uint32_t>(red) << 16) | (static_cast<std::uint32_t>(green) << 8) |
               static_cast<std::uint32_t>(blue);
    }
    static constexpr std::int32_t getAlpha(std::uint32_t color)
    {
        return static_cast<std::int32_t>((color >> 24) & 0xFF);
    }
    static constexpr std::int32_t getRed(std::uint32_t color)
    {
        return static_cast<std::int32_t>((color >> 16) & 0xFF);
    }
    static constexpr std::int32_t getGreen(std::uint32_t color)
    {
        return static_cast<std::int32_t>((color >> 8) & 0xFF);
    }
    static constexpr std::int32_t getBlue(std::uint32_t color) { return static_cast<std::int32_t>(color & 0xFF); }
};

} // namespace kv::scene
