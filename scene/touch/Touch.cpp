#include "scene/touch/Touch.h"

#include <cmath>
#include <limits>

#include "scene/display/DisplayObject.h"
#include "scene/display/DisplayObjectContainer.h"
#include "scene/events/SceneUtils.h"
#include "scene/geom/Matrix.h"
#include "scene/touch/TouchEvent.h"

namespace kv::scene {
namespace {
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

Point toSpace(const DisplayObject* space, double x, double y, Point* result)
{
    Matrix toLocal;
    space->base()->getTransformationMatrix(space, toLocal);
    const Point p = toLocal.transformPoint(Point{x, y});
    if (result) {
        *result = p;
        return *result;
    }
    return p;
}
} // namespace

Touch::Touch(std::int32_t id)
    : mID(id)
    , mGlobalX(NaN)
    , mGlobalY(NaN)
    , mPreviousGlobalX(NaN)
    , mPreviousGlobalY(NaN)
    , mTimestamp(NaN)
{
}

void Touch::setGlobalX(double value)
{
    mPreviousGlobalX = std::isnan(mGlobalX) ? value : mGlobalX;
    mGlobalX = value;
}

void Touch::setGlobalY(double value)
{
    mPreviousGlobalY = std::isnan(mGlobalY) ? value : mGlobalY;
    mGlobalY = value;
}

Point Touch::getLocation(const DisplayObject* space, Point* result) const
{
    return toSpace(space, mGlobalX, mGlobalY, result);
}

Point Touch::getPreviousLocation(const DisplayObject* space, Point* result) const
{
    return toSpace(space, mPreviousGlobalX, mPreviousGlobalY, result);
}

Point Touch::getMovement(const DisplayObject* space, Point* result) const
{
    const Point now = getLocation(space);
    const Point before = getPreviousLocation(space);
    const Point movement{now.x - before.x, now.y - before.y};
    if (result)
        *result = movement;
    return movement;
}

bool Touch::isTouching(const DisplayObject* target) const
{
    for (const auto& link : mBubbleChain) {
        if (!link.expired() && link.lock().get() == target)
            return true;
    }
    return false;
}

std::string Touch::toString() const
{
    return formatString("Touch {0}: globalX={1}, globalY={2}, phase={3}", mID, mGlobalX, mGlobalY, mPhase);
}

std::shared_ptr<Touch> Touch::clone() const
{
    auto copy = std::make_shared<Touch>(mID);
    copy->mGlobalX = mGlobalX;
    copy->mGlobalY = mGlobalY;
    copy->mPreviousGlobalX = mPreviousGlobalX;
    copy->mPreviousGlobalY = mPreviousGlobalY;
    copy->mPhase = mPhase;
    copy->mTapCount = mTapCount;
    copy->mTimestamp = mTimestamp;
    copy->mPressure = mPressure;
    copy->mWidth = mWidth;
    copy->mHeight = mHeight;
    copy->setTarget(target());
    return copy;
}

DisplayObject* Touch::target() const { return mTargetLife.expired() ? nullptr : mTarget; }

void Touch::setTarget(DisplayObject* value)
{
    if (value == target())
        return;
    mTarget = value;
    mTargetLife = value ? value->weak_from_this() : std::weak_ptr<DisplayObject>{};
    updateBubbleChain();
}

void Touch::updateBubbleChain()
{
    mBubbleChain.clear();
    for (DisplayObject* element = target(); element; element = element->parent())
        mBubbleChain.push_back(element->weak_from_this());
}

void Touch::bubbleChainInto(std::vector<EventDispatcher*>& result) const
{
    result.clear();
    for (const auto& link : mBubbleChain) {
        if (auto object = link.lock())
            result.push_back(object.get());
    }
}

std::vector<EventDispatcher*> Touch::bubbleChain() const
{
    std::vector<EventDispatcher*> result;
    bubbleChainInto(result);
    return result;
}

void Touch::dispatchEvent(TouchEvent& event)
{
    if (!target())
        return;
    // Scratch lists reused across calls; taken out while in use, so a nested dispatch gets fresh ones.
    static std::vector<std::shared_ptr<DisplayObject>> sAlive;
    static std::vector<EventDispatcher*> sChain;
    std::vector<std::shared_ptr<DisplayObject>> alive = std::move(sAlive);
    std::vector<EventDispatcher*> chain = std::move(sChain);
    alive.clear();
    chain.clear();
    // Holding the chain keeps every element alive while listeners run.
    for (const auto& link : mBubbleChain) {
        if (auto object = link.lock()) {
            chain.push_back(object.get());
            alive.push_back(std::move(object));
        }
    }
    event.dispatch(chain);
    alive.clear();
    sAlive = std::move(alive);
    sChain = std::move(chain);
}

} // namespace kv::scene
