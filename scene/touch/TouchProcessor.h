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

    bool simulateMultitouch() const { return m_touchMarker != nullptr; }
    void setSimulateMultitouch(bool value);
    double multitapTime() const { return m_multitapTime; }
    void setMultitapTime(double value) { m_multitapTime = value; }
    double multitapDistance() const { return m_multitapDistance; }
    void setMultitapDistance(double value) { m_multitapDistance = value; }
    DisplayObject* root() const { return m_root; }
    void setRoot(DisplayObject* value) { m_root = value; }
    Stage* stage() const { return m_stage; }
    std::int32_t numCurrentTouches() const { return static_cast<std::int32_t>(m_currentTouches.size()); }
    TouchMarker* touchMarker() const { return m_touchMarker.get(); }
    std::size_t queueLength() const { return m_queue.size(); }
    std::size_t numLastTaps() const { return m_lastTaps.size(); }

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

    bool m_shiftDown = false;
    bool m_ctrlDown = false;
    Stage* m_stage;
    DisplayObject* m_root;
    std::shared_ptr<TouchMarker> m_touchMarker;
    std::vector<std::shared_ptr<Touch>> m_lastTaps;
    // Front is the newest record; processing takes from the back.
    std::deque<Record> m_queue;
    std::vector<std::shared_ptr<Touch>> m_currentTouches;
    double m_elapsedTime = 0.0;
    double m_multitapTime = 0.3;
    double m_multitapDistance = 25;
    platform::NativeApplication* m_application = nullptr;
    platform::Signal<>::Id m_deactivateSlot = 0;
    bool m_disposed = false;

    // Lists reused by every turn, so that a warm frame allocates nothing; processing never nests.
    struct HoveringTouch {
        std::shared_ptr<Touch> touch;
        DisplayObject* target;
        std::vector<EventDispatcher*> bubbleChain;
    };
    std::vector<std::shared_ptr<Touch>> m_updatedTouches;
    std::vector<HoveringTouch> m_hoveringTouchData;
    std::size_t m_hoveringCount = 0;
    Touch::DispatchLists m_dispatchLists;
};

} // namespace kv::scene
