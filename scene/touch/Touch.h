#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "scene/touch/TouchPhase.h"
#include "scene_events/geom/Point.h"

namespace kv::scene {

class DisplayObject;
class EventDispatcher;
class TouchEvent;

// One finger (or the mouse pointer): position in stage coordinates, phase, tap count and the object it hit,
// with that object's chain of ancestors as it was when the target was set. The chain holds the objects
// weakly: an object destroyed meanwhile is skipped.
class Touch {
public:
    explicit Touch(std::int32_t id);

    // The position in space's coordinates; written into result when given.
    Point getLocation(const DisplayObject* space, Point* result = nullptr) const;
    Point getPreviousLocation(const DisplayObject* space, Point* result = nullptr) const;
    Point getMovement(const DisplayObject* space, Point* result = nullptr) const;
    // The target is the object or one of its descendants.
    bool isTouching(const DisplayObject* target) const;
    std::string toString() const;
    std::shared_ptr<Touch> clone() const;
    // Lists a dispatch reuses, kept by the touch processor; taken out while in use, so a nested dispatch gets
    // fresh ones.
    struct DispatchLists {
        std::vector<std::shared_ptr<DisplayObject>> alive;
        std::vector<EventDispatcher*> chain;
    };
    // Defined with the event (TouchEvent.cpp), which is built on the touches.
    void dispatchEvent(TouchEvent& event, DispatchLists& reused);
    void dispatchEvent(TouchEvent& event)
    {
        DispatchLists fresh;
        dispatchEvent(event, fresh);
    }

    std::int32_t id() const { return m_id; }
    double globalX() const { return m_globalX; }
    double globalY() const { return m_globalY; }
    void setGlobalX(double value);
    void setGlobalY(double value);
    double previousGlobalX() const { return m_previousGlobalX; }
    double previousGlobalY() const { return m_previousGlobalY; }
    std::int32_t tapCount() const { return m_tapCount; }
    void setTapCount(std::int32_t value) { m_tapCount = value; }
    const std::string& phase() const { return m_phase; }
    void setPhase(std::string_view value) { m_phase = value; }
    DisplayObject* target() const;
    void setTarget(DisplayObject* value);
    double timestamp() const { return m_timestamp; }
    void setTimestamp(double value) { m_timestamp = value; }
    double pressure() const { return m_pressure; }
    void setPressure(double value) { m_pressure = value; }
    double width() const { return m_width; }
    void setWidth(double value) { m_width = value; }
    double height() const { return m_height; }
    void setHeight(double value) { m_height = value; }
    // The live objects of the chain, target first.
    std::vector<EventDispatcher*> bubbleChain() const;
    void bubbleChainInto(std::vector<EventDispatcher*>& result) const;

private:
    void updateBubbleChain();

    std::int32_t m_id;
    std::int32_t m_tapCount = 0;
    std::string m_phase{TouchPhase::HOVER};
    DisplayObject* m_target = nullptr;
    std::weak_ptr<DisplayObject> m_targetLife;
    std::vector<std::weak_ptr<DisplayObject>> m_bubbleChain;
    double m_globalX;
    double m_globalY;
    double m_previousGlobalX;
    double m_previousGlobalY;
    double m_timestamp;
    double m_pressure = 1.0;
    double m_width = 1.0;
    double m_height = 1.0;
};

} // namespace kv::scene
