#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gpu/GpuContext.h"
#include "scene/display/DisplayObjectContainer.h"
#include "scene_events/EnterFrameEvent.h"

namespace kv::platform {
class BitmapData;
}

namespace kv::scene {

// The top of one scene: its size is the scene's coordinate space and its colour the background. It cannot be
// placed, scaled, skewed, rotated or filtered (IllegalOperationError), keeps the registry of objects that
// listen for "enterFrame" and broadcasts one reused enter-frame event to them each frame.
class Stage : public DisplayObjectContainer {
public:
    Stage(std::int32_t width, std::int32_t height, std::uint32_t color = 0);

    // Inside the stage's own bounds, edges included; the stage itself where no child is hit.
    DisplayObject* hitTest(const Point& localPoint, bool forTouch = false) override;
    void setWidth(double value) override;
    void setHeight(double value) override;
    void setX(double value) override;
    void setY(double value) override;
    void setScaleX(double value) override;
    void setScaleY(double value) override;
    void setSkewX(double value) override;
    void setSkewY(double value) override;
    void setRotation(double value) override;
    void setFilter(std::shared_ptr<FragmentFilter> value) override;
    void getChildEventListeners(DisplayObject* object, std::string_view eventType,
                                std::vector<Receiver>& listeners) override;

    void advanceTime(double passedTime);
    // Draws the scene with the current render host's context into its back buffer and reads it back
    // (MissingContextError without a valid context). Transparent: cleared to transparent black, else to the
    // stage colour.
    platform::PixelBuffer drawToBitmapData(bool transparent = true);
    // The same into `destination` from its top-left corner (clipped to it); without one, into a new bitmap of
    // the back buffer's size filled with opaque white. Returns the bitmap drawn into.
    std::shared_ptr<platform::BitmapData> drawToBitmapData(std::shared_ptr<platform::BitmapData> destination,
                                                           bool transparent = true);
    // The same object may be registered more than once.
    void addEnterFrameListener(DisplayObject* listener);
    void removeEnterFrameListener(DisplayObject* listener);

    std::uint32_t color() const { return m_color; }
    void setColor(std::uint32_t value) { m_color = value; }
    std::int32_t stageWidth() const { return m_width; }
    void setStageWidth(std::int32_t value) { m_width = value; }
    std::int32_t stageHeight() const { return m_height; }
    void setStageHeight(std::int32_t value) { m_height = value; }

private:
    std::int32_t m_width;
    std::int32_t m_height;
    std::uint32_t m_color;
    EnterFrameEvent m_enterFrameEvent;
    // Weak as well as raw: an object registered by hand and destroyed without deregistering is skipped.
    struct Registration {
        DisplayObject* object;
        std::weak_ptr<DisplayObject> weak;
        bool shared;
    };
    std::vector<Registration> m_enterFrameListeners;
};

} // namespace kv::scene
