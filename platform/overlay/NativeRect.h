/*
 * Declares a display object of one size and one colour, both set at construction and without
 * setters.
 */
#pragma once

#include <cstdint>

#include "platform/overlay/NativeDisplayObject.h"

namespace kv::platform {

// A filled rectangle from the object's origin.
class NativeRect : public NativeDisplayObject {
public:
    NativeRect(double width, double height, std::uint32_t rgb, std::uint32_t alpha = 255)
        : m_width(width)
        , m_height(height)
        , m_rgb(rgb)
        , m_alpha(alpha)
    {
    }

    // The size before scaling; draw() multiplies it by the scale of the transform it is given.
    double naturalWidth() const override { return m_width; }
    double naturalHeight() const override { return m_height; }
    std::uint32_t color() const { return m_rgb; }

protected:
    void draw(PixelBuffer& frame, const NativeTransform& at) const override;

private:
    double m_width;
    double m_height;
    std::uint32_t m_rgb;
    std::uint32_t m_alpha;
};

} // namespace kv::platform
