#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gpu/GpuContext.h"
#include "platform/stage/Signal.h"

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
class NativeSprite;
class TextEngine;

// The overlay also holds a tree of display objects (root(), drawn above the flat items) with the stage's size,
// its resize signal and its frame rate: advanceTime() steps the tree one enterFrame per frame period.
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
    // Whether composite() paints every pixel of a width × height frame opaquely (the tree does; the flat items
    // are drawn beneath it).
    bool coversFrame(double width, double height) const;

    // The tree's root container: what is added below it is on the stage.
    NativeSprite& root() { return *m_root; }
    const std::shared_ptr<NativeSprite>& rootPtr() const { return m_root; }
    std::int32_t stageWidth() const { return m_stageWidth; }
    std::int32_t stageHeight() const { return m_stageHeight; }
    // Raises onResize when the size changes.
    void setStageSize(std::int32_t width, std::int32_t height);
    Signal<> onResize;
    double frameRate() const { return m_frameRate; }
    // Clamped to 1..120 frames per second.
    void setFrameRate(double fps);
    // Moves the tree's clock; every whole frame period passed is one enterFrame of the tree (at most
    // kMaxFramesPerAdvance per call, so a long stall does not replay seconds of frames).
    static constexpr int kMaxFramesPerAdvance = 4;
    void advanceTime(double seconds);
    // A press released at a stage point: the topmost touchable object of the tree under it is clicked. True
    // when one was.
    bool click(double stageX, double stageY);

private:
    void compositeItems(PixelBuffer& frame) const;

    double m_x = 0;
    double m_y = 0;
    double m_scaleX = 1;
    double m_scaleY = 1;
    std::vector<std::shared_ptr<NativeImage>> m_images;
    std::vector<std::shared_ptr<NativeTextField>> m_textFields;
    std::shared_ptr<NativeSprite> m_root;
    std::int32_t m_stageWidth = 0;
    std::int32_t m_stageHeight = 0;
    double m_frameRate = 30;
    double m_frameClock = 0;
    // Lays out and draws the flat text fields one after another.
    mutable std::unique_ptr<TextEngine> m_textEngine;
};

} // namespace kv::platform
