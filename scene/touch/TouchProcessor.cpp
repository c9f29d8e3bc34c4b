#include "scene/touch/TouchProcessor.h"

#include <algorithm>

#include "platform/stage/NativeApplication.h"
#include "scene/display/Stage.h"
#include "scene/events/KeyboardEvent.h"
#include "scene/touch/TouchEvent.h"
#include "scene/touch/TouchMarker.h"

namespace kv::scene {
namespace {
// Scratch lists shared by every processor; processing never nests.
std::vector<std::shared_ptr<Touch>> sUpdatedTouches;
struct HoveringTouch {
    std::shared_ptr<Touch> touch;
    DisplayObject* target;
    std::vector<EventDispatcher*> bubbleChain;
};
std::vector<HoveringTouch> sHoveringTouchData;
std::size_t sHoveringCount = 0;

bool isPressed(const std::string& phase)
{
    return phase == TouchPhase::BEGAN || phase == TouchPhase::MOVED || phase == TouchPhase::STATIONARY;
}
} // namespace

TouchProcessor::TouchProcessor(Stage* stage)
    : mStage(stage)
    , mRoot(stage)
{
    mStage->addEventListener(KeyboardEvent::KEY_DOWN, this, &TouchProcessor::onKey);
    mStage->addEventListener(KeyboardEvent::KEY_UP, this, &TouchProcessor::onKey);
    monitorInterruptions(true);
}

TouchProcessor::~TouchProcessor() { dispose(); }

void TouchProcessor::dispose()
{
    if (mDisposed)
        return;
    mDisposed = true;
    monitorInterruptions(false);
    mStage->removeEventListener(KeyboardEvent::KEY_DOWN, this, &TouchProcessor::onKey);
    mStage->removeEventListener(KeyboardEvent::KEY_UP, this, &TouchProcessor::onKey);
    if (mTouchMarker) {
        mTouchMarker->removeFromParent();
        mTouchMarker->dispose();
        mTouchMarker.reset();
    }
}

void TouchProcessor::advanceTime(double passedTime)
{
    mElapsedTime += passedTime;
    for (std::size_t i = mLastTaps.size(); i-- > 0;) {
        if (mElapsedTime - mLastTaps[i]->timestamp() > mMultitapTime)
            mLastTaps.erase(mLastTaps.begin() + static_cast<std::ptrdiff_t>(i));
    }
    while (!mQueue.empty()) {
        for (const auto& touch : mCurrentTouches) {
            if (touch->phase() == TouchPhase::BEGAN || touch->phase() == TouchPhase::MOVED)
                touch->setPhase(TouchPhase::STATIONARY);
        }
        while (!mQueue.empty() && !containsTouchWithID(sUpdatedTouches, mQueue.back().id)) {
            const Record record = std::move(mQueue.back());
            mQueue.pop_back();
            sUpdatedTouches.push_back(createOrUpdateTouch(record));
        }
        processTouches(sUpdatedTouches, mShiftDown, mCtrlDown);
        for (std::size_t i = mCurrentTouches.size(); i-- > 0;) {
            if (mCurrentTouches[i]->phase() == TouchPhase::ENDED)
                mCurrentTouches.erase(mCurrentTouches.begin() + static_cast<std::ptrdiff_t>(i));
        }
        sUpdatedTouches.clear();
    }
}

void TouchProcessor::enqueue(std::int32_t touchID, std::string_view phase, double globalX, double globalY,
                             double pressure, double width, double height)
{
    mQueue.push_front(Record{touchID, std::string(phase), globalX, globalY, pressure, width, height});
    if (mCtrlDown && mTouchMarker && touchID == 0) {
        mTouchMarker->moveMarker(globalX, globalY, mShiftDown);
        mQueue.push_front(Record{1, std::string(phase), mTouchMarker->mockX(), mTouchMarker->mockY(), 1.0, 1.0, 1.0});
    }
}

void TouchProcessor::enqueueMouseLeftStage()
{
    auto mouse = getCurrentTouch(0);
    if (!mouse || mouse->phase() != TouchPhase::HOVER)
        return;
    const double w = mStage->stageWidth();
    const double h = mStage->stageHeight();
    const double x = mouse->globalX();
    const double y = mouse->globalY();
    const double left = x;
    const double right = w - x;
    const double top = y;
    const double bottom = h - y;
    const double nearest = std::min({left, right, top, bottom});
    double exitX = x;
    double exitY = y;
    if (nearest == left)
        exitX = -1;
    else if (nearest == right)
        exitX = w + 1;
    else if (nearest == top)
        exitY = -1;
    else
        exitY = h + 1;
    enqueue(0, TouchPhase::HOVER, exitX, exitY);
}

void TouchProcessor::processTouches(const std::vector<std::shared_ptr<Touch>>& touches, bool shiftDown,
                                    bool ctrlDown)
{
    sHoveringCount = 0;
    TouchEvent event(TouchEvent::TOUCH, mCurrentTouches, shiftDown, ctrlDown, true);
    for (const auto& touch : touches) {
        if (touch->phase() == TouchPhase::HOVER && touch->target()) {
            if (sHoveringCount == sHoveringTouchData.size())
                sHoveringTouchData.emplace_back();
            HoveringTouch& record = sHoveringTouchData[sHoveringCount++];
            record.touch = touch;
            record.target = touch->target();
            touch->bubbleChainInto(record.bubbleChain);
        }
        if (touch->phase() == TouchPhase::HOVER || touch->phase() == TouchPhase::BEGAN) {
            // Hit tests start from the root, whose space is the stage's for the stage itself.
            Point point{touch->globalX(), touch->globalY()};
            if (mRoot != mStage)
                point = mStage->getTransformationMatrix(mRoot).transformPoint(point);
            touch->setTarget(mRoot->hitTest(point, true));
        }
    }
    for (std::size_t i = 0; i < sHoveringCount; ++i) {
        HoveringTouch& record = sHoveringTouchData[i];
        if (record.touch->target() != record.target)
            event.dispatch(record.bubbleChain);
    }
    for (const auto& touch : touches)
        touch->dispatchEvent(event);
    for (std::size_t i = 0; i < sHoveringCount; ++i)
        sHoveringTouchData[i].touch.reset();
}

std::shared_ptr<Touch> TouchProcessor::createOrUpdateTouch(const Record& record)
{
    std::shared_ptr<Touch> touch = getCurrentTouch(record.id);
    if (!touch) {
        touch = std::make_shared<Touch>(record.id);
        addCurrentTouch(touch);
    }
    touch->setGlobalX(record.x);
    touch->setGlobalY(record.y);
    touch->setPhase(record.phase);
    touch->setTimestamp(mElapsedTime);
    touch->setPressure(record.pressure);
    touch->setWidth(record.width);
    touch->setHeight(record.height);
    if (record.phase == TouchPhase::BEGAN)
        updateTapCount(*touch);
    return touch;
}

void TouchProcessor::updateTapCount(Touch& touch)
{
    const double limit = mMultitapDistance * mMultitapDistance;
    auto nearby = std::find_if(mLastTaps.begin(), mLastTaps.end(), [&](const auto& tap) {
        const double dx = tap->globalX() - touch.globalX();
        const double dy = tap->globalY() - touch.globalY();
        return dx * dx + dy * dy <= limit;
    });
    if (nearby != mLastTaps.end()) {
        touch.setTapCount((*nearby)->tapCount() + 1);
        mLastTaps.erase(nearby);
    } else {
        touch.setTapCount(1);
    }
    mLastTaps.push_back(touch.clone());
}

void TouchProcessor::addCurrentTouch(const std::shared_ptr<Touch>& touch)
{
    for (std::size_t i = mCurrentTouches.size(); i-- > 0;) {
        if (mCurrentTouches[i]->id() == touch->id())
            mCurrentTouches.erase(mCurrentTouches.begin() + static_cast<std::ptrdiff_t>(i));
    }
    mCurrentTouches.push_back(touch);
}

std::shared_ptr<Touch> TouchProcessor::getCurrentTouch(std::int32_t touchID) const
{
    for (const auto& touch : mCurrentTouches) {
        if (touch->id() == touchID)
            return touch;
    }
    return nullptr;
}

bool TouchProcessor::containsTouchWithID(const std::vector<std::shared_ptr<Touch>>& touches, std::int32_t touchID)
{
    return std::any_of(touches.begin(), touches.end(), [touchID](const auto& t) { return t->id() == touchID; });
}

void TouchProcessor::setSimulateMultitouch(bool value)
{
    if (value == simulateMultitouch())
        return;
    if (value) {
        mTouchMarker = std::make_shared<TouchMarker>();
        mTouchMarker->setVisible(false);
        mStage->addChild(mTouchMarker);
    } else {
        mTouchMarker->removeFromParent(true);
        mTouchMarker.reset();
    }
}

void TouchProcessor::onKey(KeyboardEvent& event)
{
    if (event.keyCode() == 17 || event.keyCode() == 15) {
        const bool wasCtrlDown = mCtrlDown;
        mCtrlDown = event.type() == KeyboardEvent::KEY_DOWN;
        if (mTouchMarker && wasCtrlDown != mCtrlDown) {
            mTouchMarker->setVisible(mCtrlDown);
            mTouchMarker->moveCenter(mStage->stageWidth() / 2.0, mStage->stageHeight() / 2.0);
            auto mouseTouch = getCurrentTouch(0);
            auto mockTouch = getCurrentTouch(1);
            if (mouseTouch)
                mTouchMarker->moveMarker(mouseTouch->globalX(), mouseTouch->globalY());
            if (wasCtrlDown && mockTouch && mockTouch->phase() != TouchPhase::ENDED) {
                mQueue.push_front(Record{1, std::string(TouchPhase::ENDED), mockTouch->globalX(),
                                         mockTouch->globalY(), 1.0, 1.0, 1.0});
            } else if (mCtrlDown && mouseTouch) {
                const bool hovering =
                    mouseTouch->phase() == TouchPhase::HOVER || mouseTouch->phase() == TouchPhase::ENDED;
                mQueue.push_front(Record{1, std::string(hovering ? TouchPhase::HOVER : TouchPhase::BEGAN),
                                         mTouchMarker->mockX(), mTouchMarker->mockY(), 1.0, 1.0, 1.0});
            }
        }
    } else if (event.keyCode() == 16) {
        mShiftDown = event.type() == KeyboardEvent::KEY_DOWN;
    }
}

void TouchProcessor::monitorInterruptions(bool enable)
{
    platform::NativeApplication* app = platform::NativeApplication::current();
    if (enable) {
        if (app) {
            mApplication = app;
            mDeactivateSlot = app->onDeactivate.connect([this] { onInterruption(); });
        }
    } else if (mApplication && mApplication == app) {
        // Only the application we listen to: another may have taken its place.
        app->onDeactivate.disconnect(mDeactivateSlot);
        mApplication = nullptr;
    }
}

void TouchProcessor::onInterruption()
{
    if (!mCurrentTouches.empty()) {
        for (const auto& touch : mCurrentTouches) {
            if (isPressed(touch->phase()))
                touch->setPhase(TouchPhase::ENDED);
        }
        processTouches(mCurrentTouches, mShiftDown, mCtrlDown);
    }
    mCurrentTouches.clear();
    mQueue.clear();
}

} // namespace kv::scene
