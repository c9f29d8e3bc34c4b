#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gpu/GpuContext.h"

namespace kv::platform {

// A native text field of the overlay: system-font text, word-wrapped to its width, on an optional background.
struct NativeTextField {
    std::string text; // UTF-8
    std::string font = "Verdana";
    double size = 12;
    std::uint32_t color = 0xFFFFFF;
    bool centred = false;
    bool wordWrap = true;
    double x = 0;
    double y = 0;
    double width = 100;
    // Fitted to the text by fitHeight(), else as set.
    double height = 20;
    bool background = false;
    std::uint32_t backgroundColor = 0;

    // Sets height to the wrapped text's height, keeping the field's centre where it was.
    void fitHeight();
};

// A CPU image of the overlay, straight-alpha RGBA.
struct NativeImage {
    PixelBuffer pixels;
    double x = 0;
    double y = 0;
};

// The native layer above the GPU frame: images and system-font text (FreeType, font found by fontconfig)
// kept in a list and composited over each finished frame. Items are placed in the overlay's own space, which
// x, y and the scale map onto native stage pixels.
class NativeOverlay {
public:
    NativeOverlay();
    ~NativeOverlay();

    double x() const { return m_x; }
    double y() const { return m_y; }
    double scaleX() const { return m_scaleX; }
    double scaleY() const { return m_scaleY; }
    void setX(double value) { m_x = value; }
    void setY(double value) { m_y = value; }
    void setScaleX(double value) { m_scaleX = value; }
    void setScaleY(double value) { m_scaleY = value; }

    void addTextField(std::shared_ptr<NativeTextField> field);
    void addImage(std::shared_ptr<NativeImage> image);
    void removeAll();
    std::size_t numChildren() const { return m_textFields.size() + m_images.size(); }
    const std::vector<std::shared_ptr<NativeTextField>>& textFields() const { return m_textFields; }

    void composite(PixelBuffer& frame) const;

private:
    double m_x = 0;
    double m_y = 0;
    double m_scaleX = 1;
    double m_scaleY = 1;
    std::vector<std::shared_ptr<NativeImage>> m_images;
    std::vector<std::shared_ptr<NativeTextField>> m_textFields;
};

} // namespace kv::platform
