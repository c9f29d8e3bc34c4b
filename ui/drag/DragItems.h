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

// Taps and drags of the items of drag windows on one UI layer, one at a time, from the touches that reach it.
// The window system makes one with its layer and drops it with it (KvUIDragItemManager answers for it).
//
//   idle -> (began on an item) ready -> (moved more than DRAG_DELAY_MS after it began) dragging
//   ready   -> (ended) tap, when the touch still lies on the same item of the same window
//   dragging -> (ended) onDragItemIn of the drag window under the finger, then onDragItemOut of the origin
//   every end of a touch -> idle, cursor removed
//
// Tap or drag is told by time alone; there is no distance threshold. The state holds the item and its window
// until the touch ends, so a window closed mid-drag still hears onDragItemOut.
class DragItems {
public:
    using DragItemPtr = KvDragUIBase::DragItemPtr;

    static constexpr std::int64_t DRAG_DELAY_MS = 100;

    // Listens to the touches of `layer`; nothing without one.
    explicit DragItems(const std::shared_ptr<scene::Sprite>& layer);
    // Removes the cursor and stops listening.
    ~DragItems();
    DragItems(const DragItems&) = delete;
    DragItems& operator=(const DragItems&) = delete;

    bool readyToDrag() const { return m_readyToDrag; }
    bool isDraging() const { return m_isDraging; }
    const DragItemPtr& dragItem() const { return m_dragItem; }
    scene::DisplayObject* iconCursorDisplay() const { return m_iconCursorDisplay.get(); }

private:
    void onTouchUI(scene::TouchEvent& event);
    void readyDragItem(DragItemPtr dragItem, std::shared_ptr<KvDragUIBase> fromUI);
    void startDragItem();
    void clickDragItem(const scene::Touch& touch);
    void DragItemDone(const scene::Touch& touch);
    void onTouchDrag(const scene::Touch& touch);
    void showIconCursor(std::shared_ptr<scene::DisplayObject> cursor);
    void clearIconCursor();
    void endTouch();
    // The topmost window of the UI layer under the touch's current position, when it is a drag window.
    std::shared_ptr<KvDragUIBase> dropWindowAt(const scene::Touch& touch);

    bool m_readyToDrag = false;
    std::int64_t m_readyToDragTime = 0;
    bool m_isDraging = false;
    DragItemPtr m_dragItem;
    std::shared_ptr<KvDragUIBase> m_dragFromUI;
    std::shared_ptr<scene::DisplayObject> m_iconCursorDisplay;
    scene::Point m_iconDragingPoint;
    std::weak_ptr<scene::Sprite> m_layer;
    scene::Subscription m_uiTouch;
};

} // namespace kv::ui
