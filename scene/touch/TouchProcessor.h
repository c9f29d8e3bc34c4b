#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/stage/Signal.h"
#include "scene/touch/Touch.h"

namespace kv::platform {
class NativeApplication;
}

namespace kv::scene {

class DisplayObject;
class KeyboardEvent;
class Stage;
class TouchMarker;

// Turns raw input records (stage coordinates) into touches with phases, targets and tap counts, and
// dispatches one touch event per batch. A batch holds at most one record per touch id, so two records of one
// finger in a frame make two batches. Simulated multitouch mirrors the mouse about a centre while Ctrl (or
// Command) is held; deactivation of the application ends every touch.
class TouchProcessor {
public:
    explicit TouchProcessor(Stage* stage);
    virtual ~TouchProcessor();
    TouchProcessor(const TouchProcessor&) = delete;
    TouchProcessor& operator=(const TouchProcessor&) = delete;

    virtual void dispose();
    virtual void advanceTime(double passedTime);
    virtual void enqueue(std::int32_t touchID, std::string_view phase, double globalX, double globalY,
                         double pressure = 1.0, double width = 1.0, double height = 1.0);
    virtual void enqueueMouseLeftStage();

    bool simulateMultitouch() const { return mTouchMarker != nullptr; }
    void setSimulateMultitouch(bool value);
    double multitapTime() const { return mMultitapTime; }
    void setMultitapTime(double value) { mMultitapTime = value; }
    double multitapDistance() const { return mMultitapDistance; }
    void setMultitapDistance(double value) { mMultitapDistance = value; }
    DisplayObject* root() const { return mRoot; }
    void setRoot(DisplayObject* value) { mRoot = value; }
    Stage* stage() const { return mStage; }
    std::int32_t numCurrentTouches() const { return static_cast<std::int32_t>(mCurrentTouches.size()); }
    TouchMarker* touchMarker() const { return mTouchMarker.get(); }
    std::size_t queueLength() const { return mQueue.size(); }
    std::size_t numLastTaps() const { return mLastTaps.size(); }

    // Framework-internal: the application was deactivated.
    void onInterruption();

protected:
    virtual void processTouches(const std::vector<std::shared_ptr<Touch>>& touches, bool shiftDown, bool ctrlDown);

private:
    struct Record {
        std::int32_t id;
        std::string phase;
        double x;
        double y;
        double pressure;
        double width;
        double height;
    };

    std::shared_ptr<Touch> createOrUpdateTouch(const Record& record);
    void updateTapCount(Touch& touch);
    void addCurrentTouch(const std::shared_ptr<Touch>& touch);
    std::shared_ptr<Touch> getCurrentTouch(std::int32_t touchID) const;
    static bool containsTouchWithID(const std::vector<std::shared_ptr<Touch>>& touches, std::int32_t touchID);
    void onKey(KeyboardEvent& event);
    void monitorInterruptions(bool enable);

    bool mShiftDown = false;
    bool mCtrlDown = false;
    Stage* mStage;
    DisplayObject* mRoot;
    std::shared_ptr<TouchMarker> mTouchMarker;
    std::vector<std::shared_ptr<Touch>> mLastTaps;
    // Front is the newest record; processing takes from the back.
    std::deque<Record> mQueue;
    std::vector<std::shared_ptr<Touch>> mCurrentTouches;
    double mElapsedTime = 0.0;
    double mMultitapTime = 0.3;
    double mMultitapDistance = 25;
    platform::NativeApplication* mApplication = nullptr;
    platform::Signal<>::Id mDeactivateSlot = 0;
    bool mDisposed = false;
};

} // namespace kv::scene
