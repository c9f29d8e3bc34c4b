#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "scene/geom/Point.h"
#include "scene/touch/TouchPhase.h"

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
    void dispatchEvent(TouchEvent& event);

    std::int32_t id() const { return mID; }
    double globalX() const { return mGlobalX; }
    double globalY() const { return mGlobalY; }
    void setGlobalX(double value);
    void setGlobalY(double value);
    double previousGlobalX() const { return mPreviousGlobalX; }
    double previousGlobalY() const { return mPreviousGlobalY; }
    std::int32_t tapCount() const { return mTapCount; }
    void setTapCount(std::int32_t value) { mTapCount = value; }
    const std::string& phase() const { return mPhase; }
    void setPhase(std::string_view value) { mPhase = value; }
    DisplayObject* target() const;
    void setTarget(DisplayObject* value);
    double timestamp() const { return mTimestamp; }
    void setTimestamp(double value) { mTimestamp = value; }
    double pressure() const { return mPressure; }
    void setPressure(double value) { mPressure = value; }
    double width() const { return mWidth; }
    void setWidth(double value) { mWidth = value; }
    double height() const { return mHeight; }
    void setHeight(double value) { mHeight = value; }
    // The live objects of the chain, target first.
    std::vector<EventDispatcher*> bubbleChain() const;
    void bubbleChainInto(std::vector<EventDispatcher*>& result) const;

private:
    void updateBubbleChain();

    std::int32_t mID;
    std::int32_t mTapCount = 0;
    std::string mPhase{TouchPhase::HOVER};
    DisplayObject* mTarget = nullptr;
    std::weak_ptr<DisplayObject> mTargetLife;
    std::vector<std::weak_ptr<DisplayObject>> mBubbleChain;
    double mGlobalX;
    double mGlobalY;
    double mPreviousGlobalX;
    double mPreviousGlobalY;
    double mTimestamp;
    double mPressure = 1.0;
    double mWidth = 1.0;
    double mHeight = 1.0;
};

} // namespace kv::scene
