#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "platform/gpu/GpuContext.h"
#include "platform/stage/Signal.h"

namespace kv::platform {

class NativeOverlay;
class NativeSprite;

// Where an object is drawn: its local origin in frame pixels and its accumulated scale.
struct NativeTransform {
    double x = 0;
    double y = 0;
    double scaleX = 1;
    double scaleY = 1;

    NativeTransform child(double cx, double cy, double csx, double csy) const
    {
        return {x + cx * scaleX, y + cy * scaleY, scaleX * csx, scaleY * csy};
    }
};

// One object of the native display layer's tree: a position and scale in its parent's space, a visibility and
// a box of its own (width and height before scaling). The tree is drawn over the GPU frame by NativeOverlay.
class NativeDisplayObject : public std::enable_shared_from_this<NativeDisplayObject> {
public:
    NativeDisplayObject() = default;
    virtual ~NativeDisplayObject();
    NativeDisplayObject(const NativeDisplayObject&) = delete;
    NativeDisplayObject& operator=(const NativeDisplayObject&) = delete;

    double x() const { return m_x; }
    double y() const { return m_y; }
    void setX(double value) { m_x = value; }
    void setY(double value) { m_y = value; }
    double scaleX() const { return m_scaleX; }
    double scaleY() const { return m_scaleY; }
    void setScaleX(double value) { m_scaleX = value; }
    void setScaleY(double value) { m_scaleY = value; }
    bool visible() const { return m_visible; }
    void setVisible(bool value) { m_visible = value; }

    // The box in the object's own space, and scaled into the parent's.
    virtual double naturalWidth() const { return 0; }
    virtual double naturalHeight() const { return 0; }
    double width() const { return naturalWidth() * m_scaleX; }
    double height() const { return naturalHeight() * m_scaleY; }

    NativeSprite* parent() const { return m_parent; }
    // The overlay whose tree holds this object, or null. Defined with the sprites (NativeSprite.cpp), as the
    // walk up goes through them.
    NativeOverlay* stage() const;

    // Draws the object (when visible) with its own position and scale applied to `parent`.
    void render(PixelBuffer& frame, const NativeTransform& parent) const;
    // Whether render() would paint every pixel of a width × height frame opaquely, so that nothing drawn
    // beneath it shows (the start-up logo's black box does).
    bool coversFrame(const NativeTransform& parent, double width, double height) const;
    // One frame at the stage rate; containers pass it to their children.
    virtual void enterFrame() { onEnterFrame.emit(); }
    // The topmost object under a point of the parent's space that takes touches, or null.
    virtual NativeDisplayObject* hitTest(double px, double py);
    // A press released over the object.
    virtual void click() { onClick.emit(); }
    bool touchable() const { return m_touchable; }
    void setTouchable(bool value) { m_touchable = value; }

    Signal<> onEnterFrame;
    Signal<> onAddedToStage;
    Signal<> onClick;

    // Straight-alpha blending of one colour into the frame.
    static void blend(PixelBuffer& frame, std::int32_t x, std::int32_t y, std::uint32_t rgb, std::uint32_t alpha);
    // Draws straight-alpha RGBA pixels (width × height) at `at`, scaled by its scale, nearest-neighbour.
    static void drawPixels(PixelBuffer& frame, std::span<const std::uint8_t> rgba, std::int32_t width,
                           std::int32_t height, std::int32_t sourceX, std::int32_t sourceY, std::int32_t sourceWidth,
                           std::int32_t sourceHeight, const NativeTransform& at);

protected:
    virtual void draw(PixelBuffer& frame, const NativeTransform& at) const = 0;
    // coversFrame at the object's own transform; false unless a kind knows better.
    virtual bool coversWhenDrawn(const NativeTransform&, double, double) const { return false; }

private:
    friend class NativeSprite;
    friend class NativeOverlay;
    // Tells the object it reached the stage; a sprite passes it on to its children.
    virtual void addedToStage();

    double m_x = 0;
    double m_y = 0;
    double m_scaleX = 1;
    double m_scaleY = 1;
    bool m_visible = true;
    bool m_touchable = false;
    NativeSprite* m_parent = nullptr;
    NativeOverlay* m_rootOf = nullptr; // set on the overlay's root container only
};

} // namespace kv::platform
