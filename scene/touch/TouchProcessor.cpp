/*
 * Queues input records and, on each advanceTime, turns them into touches, finds their targets and
 * dispatches them in batches. A record updates the touch with its id in m_currentTouches, or
 * creates one, and the touch stays there until a batch has delivered its ended phase.
 * processTouches hit-tests the batch and sends one shared event, first to objects a hover has left
 * and then along the chains of the batch's touches. Key events feed the modifier flags and the
 * simulated second touch, while application deactivation bypasses the queue, ends pressed touches
 * at once and drops what was waiting.
 */
#include "scene/touch/TouchProcessor.h"

#include <algorithm>

#include "platform/stage/NativeApplication.h"
#include "scene/display/Stage.h"
#include "scene/touch/TouchEvent.h"
#include "scene/touch/TouchMarker.h"
#include "scene_events/KeyboardEvent.h"

namespace kv::scene {
namespace {
bool isPressed(const std::string& phase)
{
    return phase == TouchPhase::BEGAN || phase == TouchPhase::MOVED || phase == TouchPhase::STATIONARY;
}
} // namespace

TouchProcessor::TouchProcessor(Stage* stage)
    : m_stage(stage)
    , m_root(stage)
{
    m_stage->addEventListener(KeyboardEvent::KEY_DOWN, this, &TouchProcessor::onKey);
    m_stage->addEventListener(KeyboardEvent::KEY_UP, this, &TouchProcessor::onKey);
    monitorInterruptions(true);
}

TouchProcessor::~TouchProcessor() { dispose(); }

// Runs once however often it is called, since the destructor calls it again; it removes the
// callbacks that hold this object's address.
void TouchProcessor::dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    monitorInterruptions(false);
    m_stage->removeEventListener(KeyboardEvent::KEY_DOWN, this, &TouchProcessor::onKey);
    m_stage->removeEventListener(KeyboardEvent::KEY_UP, this, &TouchProcessor::onKey);
    if (m_touchMarker) {
        m_touchMarker->removeFromParent();
        m_touchMarker->dispose();
        m_touchMarker.reset();
    }
}

void TouchProcessor::advanceTime(double passedTime)
{
    m_elapsedTime += passedTime;
    // Walking backwards lets an erase shift only elements already visited. Expired taps must go
    // before the queue is read, because updateTapCount checks distance but not age.
    for (std::size_t i = m_lastTaps.size(); i-- > 0;) {
        if (m_elapsedTime - m_lastTaps[i]->timestamp() > m_multitapTime)
            m_lastTaps.erase(m_lastTaps.begin() + static_cast<std::ptrdiff_t>(i));
    }
    while (!m_queue.empty()) {
        // A touch without a record in this batch stays stationary; the others get their new phase
        // from their record just below.
        for (const auto& touch : m_currentTouches) {
            if (touch->phase() == TouchPhase::BEGAN || touch->phase() == TouchPhase::MOVED)
                touch->setPhase(TouchPhase::STATIONARY);
        }
        // The batch stops at the first id it already holds. Records 0 began, 1 began, 0 moved give
        // one batch with both began, then a second where 0 moved and 1 is stationary.
        while (!m_queue.empty() && !containsTouchWithID(m_updatedTouches, m_queue.back().id)) {
            const Record record = std::move(m_queue.back());
            m_queue.pop_back();
            m_updatedTouches.push_back(createOrUpdateTouch(record));
        }
        processTouches(m_updatedTouches, m_shiftDown, m_ctrlDown);
        // Ended touches are removed only after the dispatch, so listeners still find them in the
        // event.
        for (std::size_t i = m_currentTouches.size(); i-- > 0;) {
            if (m_currentTouches[i]->phase() == TouchPhase::ENDED)
                m_currentTouches.erase(m_currentTouches.begin() + static_cast<std::ptrdiff_t>(i));
        }
        m_updatedTouches.clear();
    }
}

void TouchProcessor::enqueue(std::int32_t touchID, std::string_view phase, double globalX, double globalY,
                             double pressure, double width, double height)
{
    m_queue.push_front(Record{touchID, std::string(phase), globalX, globalY, pressure, width, height});
    // Pushed after the mouse record, the mirrored one is processed right behind it and, having id
    // 1, can share its batch.
    if (m_ctrlDown && m_touchMarker && touchID == 0) {
        m_touchMarker->moveMarker(globalX, globalY, m_shiftDown);
        m_queue.push_front(
            Record{1, std::string(phase), m_touchMarker->mockX(), m_touchMarker->mockY(), 1.0, 1.0, 1.0});
    }
}

void TouchProcessor::enqueueMouseLeftStage()
{
    // Only a hovering mouse is moved off the stage; a pressed one keeps its touch until its own
    // records end it.
    auto mouse = getCurrentTouch(0);
    if (!mouse || mouse->phase() != TouchPhase::HOVER)
        return;
    const double w = m_stage->stageWidth();
    const double h = m_stage->stageHeight();
    const double x = mouse->globalX();
    const double y = mouse->globalY();
    const double left = x;
    const double right = w - x;
    const double top = y;
    const double bottom = h - y;
    // On a 320 by 480 stage a mouse at (300, 200) is 20 from the right edge, its nearest, so it
    // exits at (321, 200). In a tie the order is left, right, top, bottom.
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

void TouchProcessor::processTouches(const std::vector<std::shared_ptr<Touch>>& touches, bool shiftDown, bool ctrlDown)
{
    m_hoveringCount = 0;
    // The event shares the touch objects, so targets set by the hit tests below are visible to
    // listeners although the list is taken here.
    TouchEvent event(TouchEvent::TOUCH, m_currentTouches, shiftDown, ctrlDown, true);
    for (const auto& touch : touches) {
        if (touch->phase() == TouchPhase::HOVER && touch->target()) {
            if (m_hoveringCount == m_hoveringTouchData.size())
                m_hoveringTouchData.emplace_back();
            // The old target and its chain are saved before the hit test replaces them. Slots are
            // reused, so only the first m_hoveringCount entries belong to this turn.
            HoveringTouch& record = m_hoveringTouchData[m_hoveringCount++];
            record.touch = touch;
            record.target = touch->target();
            touch->bubbleChainInto(record.bubbleChain);
        }
        // Moved, stationary and ended touches keep the target found when they began, so a drag
        // stays with its object even outside its bounds.
        if (touch->phase() == TouchPhase::HOVER || touch->phase() == TouchPhase::BEGAN) {
            // Hit tests start from the root, whose space is the stage's for the stage itself.
            Point point{touch->globalX(), touch->globalY()};
            if (m_root != m_stage)
                point = m_stage->getTransformationMatrix(m_root).transformPoint(point);
            touch->setTarget(m_root->hitTest(point, true));
        }
    }
    // Objects the pointer has left are no longer on the new target's chain, so they are told
    // through the saved one. Objects on both chains get the event once, as it skips those already
    // visited.
    for (std::size_t i = 0; i < m_hoveringCount; ++i) {
        HoveringTouch& record = m_hoveringTouchData[i];
        if (record.touch->target() != record.target)
            event.dispatch(record.bubbleChain);
    }
    for (const auto& touch : touches)
        touch->dispatchEvent(event, m_dispatchLists);
    // Unused slots must not keep finished touches alive; the chain vectors stay for reuse.
    for (std::size_t i = 0; i < m_hoveringCount; ++i)
        m_hoveringTouchData[i].touch.reset();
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
    touch->setTimestamp(m_elapsedTime);
    touch->setPressure(record.pressure);
    touch->setWidth(record.width);
    touch->setHeight(record.height);
    // Counting taps reads the position and copies the touch, so it has to follow the setters
    // above.
    if (record.phase == TouchPhase::BEGAN)
        updateTapCount(*touch);
    return touch;
}

void TouchProcessor::updateTapCount(Touch& touch)
{
    // Squared distances avoid a root: with a limit of 25, a tap 15 across and 20 down gives 225 +
    // 400 = 625 and still counts as near.
    const double limit = m_multitapDistance * m_multitapDistance;
    auto nearby = std::find_if(m_lastTaps.begin(), m_lastTaps.end(), [&](const auto& tap) {
        const double dx = tap->globalX() - touch.globalX();
        const double dy = tap->globalY() - touch.globalY();
        return dx * dx + dy * dy <= limit;
    });
    if (nearby != m_lastTaps.end()) {
        touch.setTapCount((*nearby)->tapCount() + 1);
        m_lastTaps.erase(nearby);
    } else {
        touch.setTapCount(1);
    }
    // A clone is kept because the live touch goes on moving and changing phase. It replaces the
    // matched tap, so a third quick tap finds a count of 2 and gets 3.
    m_lastTaps.push_back(touch.clone());
}

void TouchProcessor::addCurrentTouch(const std::shared_ptr<Touch>& touch)
{
    for (std::size_t i = m_currentTouches.size(); i-- > 0;) {
        if (m_currentTouches[i]->id() == touch->id())
            m_currentTouches.erase(m_currentTouches.begin() + static_cast<std::ptrdiff_t>(i));
    }
    m_currentTouches.push_back(touch);
}

std::shared_ptr<Touch> TouchProcessor::getCurrentTouch(std::int32_t touchID) const
{
    for (const auto& touch : m_currentTouches) {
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
    // The marker's existence is the on state, so past this check it is null when switching on and
    // set when switching off.
    if (value == simulateMultitouch())
        return;
    if (value) {
        m_touchMarker = std::make_shared<TouchMarker>();
        m_touchMarker->setVisible(false);
        m_stage->addChild(m_touchMarker);
    } else {
        m_touchMarker->removeFromParent(true);
        m_touchMarker.reset();
    }
}

void TouchProcessor::onKey(KeyboardEvent& event)
{
    if (event.keyCode() == 17 || event.keyCode() == 15) {
        const bool wasCtrlDown = m_ctrlDown;
        m_ctrlDown = event.type() == KeyboardEvent::KEY_DOWN;
        // Repeated key-down events leave the flag unchanged and must not start the mock touch
        // again.
        if (m_touchMarker && wasCtrlDown != m_ctrlDown) {
            m_touchMarker->setVisible(m_ctrlDown);
            m_touchMarker->moveCenter(m_stage->stageWidth() / 2.0, m_stage->stageHeight() / 2.0);
            auto mouseTouch = getCurrentTouch(0);
            auto mockTouch = getCurrentTouch(1);
            if (mouseTouch)
                m_touchMarker->moveMarker(mouseTouch->globalX(), mouseTouch->globalY());
            // Releasing the key ends the mock touch where it last was. Pressing it starts one that
            // matches the mouse: hovering if no button is held, otherwise began, since touch 1 is
            // new even when the mouse is mid-drag.
            if (wasCtrlDown && mockTouch && mockTouch->phase() != TouchPhase::ENDED) {
                m_queue.push_front(Record{1, std::string(TouchPhase::ENDED), mockTouch->globalX(), mockTouch->globalY(),
                                          1.0, 1.0, 1.0});
            } else if (m_ctrlDown && mouseTouch) {
                const bool hovering =
                    mouseTouch->phase() == TouchPhase::HOVER || mouseTouch->phase() == TouchPhase::ENDED;
                m_queue.push_front(Record{1, std::string(hovering ? TouchPhase::HOVER : TouchPhase::BEGAN),
                                          m_touchMarker->mockX(), m_touchMarker->mockY(), 1.0, 1.0, 1.0});
            }
        }
    } else if (event.keyCode() == 16) {
        m_shiftDown = event.type() == KeyboardEvent::KEY_DOWN;
    }
}

void TouchProcessor::monitorInterruptions(bool enable)
{
    platform::NativeApplication* app = platform::NativeApplication::current();
    if (enable) {
        if (app) {
            m_application = app;
            // The slot id is kept because the lambda captures this and must be disconnected before
            // the object goes.
            m_deactivateSlot = app->onDeactivate.connect([this] { onInterruption(); });
        }
    } else if (m_application && m_application == app) {
        // Only the application we listen to: another may have taken its place.
        app->onDeactivate.disconnect(m_deactivateSlot);
        m_application = nullptr;
    }
}

void TouchProcessor::onInterruption()
{
    // Pressed touches get a final ended event, while hovering ones keep their phase. The lists are
    // cleared only afterwards, as the dispatch still reads them.
    if (!m_currentTouches.empty()) {
        for (const auto& touch : m_currentTouches) {
            if (isPressed(touch->phase()))
                touch->setPhase(TouchPhase::ENDED);
        }
        processTouches(m_currentTouches, m_shiftDown, m_ctrlDown);
    }
    m_currentTouches.clear();
    m_queue.clear();
}

} // namespace kv::scene
