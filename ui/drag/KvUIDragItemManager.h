#pragma once

#include "scene_events/Subscription.h"
#include "scene_events/geom/Point.h"
#include "ui/drag/KvDragUIBase.h"

#include <cstdint>
#include <memory>

namespace kv::scene {
class DisplayObject;
class Sprite;
class Touch;
class TouchEvent;
} // namespace kv::scene

namespace kv::ui {

// Taps and drags of the items of drag windows, one at a time, from the touches that reach the UI layer.
//
//   idle -> (began on an item) ready -> (moved more than DRAG_DELAY_MS after it began) dragging
//   ready   -> (ended) tap, when the touch still lies on the same item of the same window
//   dragging -> (ended) onDragItemIn of the drag window under the finger, then onDragItemOut of the origin
//   every end of a touch -> idle, cursor removed
//
// Tap or drag is told by time alone; there is no distance threshold. The state holds the item and its window
// until the touch ends, so a window closed mid-drag still hears onDragItemOut.
class KvUIDragItemManager {
public:
    using DragItemPtr = KvDragUIBase::DragItemPtr;

    static constexpr std::int64_t DRAG_DELAY_MS = 100;

    KvUIDragItemManager() = delete;

    // Listens to the touches of the UI layer the windows are shown on; nothing without one.
    static void init(const std::shared_ptr<scene::Sprite>& layer);
    // Forgets the state, the cursor and the listener.
    static void clearAll();

    static bool readyToDrag() { return s_readyToDrag; }
    static bool isDraging() { return s_isDraging; }
    static const DragItemPtr& dragItem() { return s_dragItem; }
    static scene::DisplayObject* iconCursorDisplay() { return s_iconCursorDisplay.get(); }

private:
    static void onTouchUI(scene::TouchEvent& event);
    static void readyDragItem(DragItemPtr dragItem, std::shared_ptr<KvDragUIBase> fromUI);
    static void startDragItem();
    static void clickDragItem(const scene::Touch& touch);
    static void DragItemDone(const scene::Touch& touch);
    static void onTouchDrag(const scene::Touch& touch);
    static void showIconCursor(std::shared_ptr<scene::DisplayObject> cursor);
    static void clearIconCursor();
    static void endTouch();
    // The topmost window of the UI layer under the touch's current position, when it is a drag window.
    static std::shared_ptr<KvDragUIBase> dropWindowAt(const scene::Touch& touch);

    static bool s_readyToDrag;
    static std::int64_t s_readyToDragTime;
    static bool s_isDraging;
    static DragItemPtr s_dragItem;
    static std::shared_ptr<KvDragUIBase> s_dragFromUI;
    static std::shared_ptr<scene::DisplayObject> s_iconCursorDisplay;
    static scene::Point s_iconDragingPoint;
    static scene::Subscription s_uiTouch;
    static std::weak_ptr<scene::Sprite> s_layer;
};

} // namespace kv::ui
