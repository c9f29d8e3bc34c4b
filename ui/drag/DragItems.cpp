/*
 * Turns the touches on one UI layer into taps and drags of window items. A press stores the item
 * and its window, a later move turns that into a drag once enough time has passed, and the release
 * tells the windows about a drop or a tap. These steps share the flags, the held item and window
 * and the icon, which endTouch clears after the hooks have run. The two functions at the end
 * create and delete this object for WindowSystem.
 */
#include "ui/drag/DragItems.h"

#include "base/Environment.h"
#include "scene/display/Sprite.h"
#include "scene/touch/Touch.h"
#include "scene/touch/TouchEvent.h"
#include "scene/touch/TouchPhase.h"
#include "ui/WindowSystem.h"

namespace kv::ui {

DragItems::DragItems(const std::shared_ptr<scene::Sprite>& layer)
    : m_layer(layer)
{
    if (layer)
        m_uiTouch = layer->subscribe(scene::TouchEvent::TOUCH, [this](scene::Event& event) {
            // The cast is unchecked: it relies on TOUCH events being TouchEvent objects.
            onTouchUI(static_cast<scene::TouchEvent&>(event));
        });
}

DragItems::~DragItems()
{
    // The handler captures a raw `this`, so listening stops before the state it uses goes away.
    m_uiTouch.reset();
    clearIconCursor();
}

void DragItems::onTouchUI(scene::TouchEvent& event)
{
    const std::shared_ptr<scene::Sprite> layer = m_layer.lock();
    scene::Touch* touch = layer ? event.getTouch(layer.get()) : nullptr;
    if (!touch)
        return;
    const std::string& phase = touch->phase();
    if (phase == scene::TouchPhase::BEGAN) {
        // A further press while an item is held must not replace that item or its window.
        if (m_readyToDrag || m_isDraging)
            return;
        auto window = std::dynamic_pointer_cast<KvDragUIBase>(KvUIBase::touchingWindow(*layer, *touch));
        if (window) {
            // May be null when the press hits no item; readyDragItem then leaves the state idle.
            DragItemPtr item = window->getTouchingDragItem(*touch);
            readyDragItem(std::move(item), std::move(window));
        }
    } else if (phase == scene::TouchPhase::MOVED) {
        // Checked on moves alone: a finger held still for a second and then lifted is a tap. At
        // exactly 100 ms it is still a tap, at 101 a drag.
        if (m_readyToDrag && base::Environment::getTimer() - m_readyToDragTime > DRAG_DELAY_MS)
            startDragItem();
        // Follows startDragItem so that a new icon gets its place in the same event.
        onTouchDrag(*touch);
    } else if (phase == scene::TouchPhase::ENDED) {
        // The touch is over whatever a hook does, throws included.
        struct EndGuard {
            DragItems* drags;
            ~EndGuard() { drags->endTouch(); }
        } guard{this};
        // The flags and the item are still set while the hooks run.
        if (m_isDraging)
            DragItemDone(*touch);
        else if (m_readyToDrag)
            clickDragItem(*touch);
    }
}

void DragItems::endTouch()
{
    m_readyToDrag = false;
    m_isDraging = false;
    m_dragItem = nullptr;
    m_dragFromUI = nullptr;
    clearIconCursor();
}

void DragItems::readyDragItem(DragItemPtr dragItem, std::shared_ptr<KvDragUIBase> fromUI)
{
    if (!dragItem || !fromUI)
        return;
    m_dragItem = std::move(dragItem);
    m_dragFromUI = std::move(fromUI);
    m_readyToDrag = true;
    m_readyToDragTime = base::Environment::getTimer();
}

void DragItems::startDragItem()
{
    // Disabling is asked again, as it may have changed since the press.
    if (!m_readyToDrag || !m_dragItem || !m_dragFromUI || m_dragItem->dragDisabled())
        return;
    // Set before the hook runs, so that a press from a nested dispatch is ignored.
    m_isDraging = true;
    m_readyToDrag = false;
    clearIconCursor();
    // Held locally: the hooks may start another round of touches through a nested dispatch.
    DragItemPtr item = m_dragItem;
    std::shared_ptr<KvDragUIBase> fromUI = m_dragFromUI;
    // Without a display the drag goes on unseen, and the hooks still run.
    showIconCursor(item->getDragDisplay());
    fromUI->onDragItemStart(item);
}

void DragItems::onTouchDrag(const scene::Touch& touch)
{
    const std::shared_ptr<scene::Sprite> layer = m_layer.lock();
    if (!m_isDraging || !m_iconCursorDisplay || !layer)
        return;
    touch.getLocation(layer.get(), &m_iconDragingPoint);
    m_iconCursorDisplay->setX(m_iconDragingPoint.x);
    m_iconCursorDisplay->setY(m_iconDragingPoint.y);
    // Puts the icon back if it has lost its parent, or else lifts it above windows added since.
    if (m_iconCursorDisplay->parent() != layer.get())
        layer->addChild(m_iconCursorDisplay);
    else if (layer->getChildIndex(m_iconCursorDisplay.get()) != layer->numChildren() - 1)
        layer->setChildIndex(m_iconCursorDisplay.get(), layer->numChildren() - 1);
}

void DragItems::showIconCursor(std::shared_ptr<scene::DisplayObject> cursor)
{
    const std::shared_ptr<scene::Sprite> layer = m_layer.lock();
    if (!cursor || !layer)
        return;
    // Under the finger it must never take a touch meant for what lies beneath.
    cursor->setTouchable(false);
    m_iconCursorDisplay = std::move(cursor);
    layer->addChild(m_iconCursorDisplay);
}

void DragItems::clearIconCursor()
{
    if (!m_iconCursorDisplay)
        return;
    // Taken out of the member first, so a nested call finds nothing to dispose a second time.
    std::shared_ptr<scene::DisplayObject> cursor = std::move(m_iconCursorDisplay);
    m_iconCursorDisplay = nullptr;
    if (cursor->parent())
        cursor->removeFromParent(true);
    else
        cursor->dispose();
}

std::shared_ptr<KvDragUIBase> DragItems::dropWindowAt(const scene::Touch& touch)
{
    const std::shared_ptr<scene::Sprite> layer = m_layer.lock();
    if (!layer)
        return nullptr;
    // The scene graph keeps the target the touch began on, which is the origin window: the drop needs the window
    // under the finger now.
    for (std::int32_t i = layer->numChildren() - 1; i >= 0; --i) {
        auto* window = dynamic_cast<KvUIBase*>(layer->getChildAt(i));
        if (!window)
            continue;
        scene::Point local;
        touch.getLocation(window, &local);
        // The first window hit decides: a plain window lying over a drag window makes the result
        // null.
        if (window->hitTest(local, true))
            return std::dynamic_pointer_cast<KvDragUIBase>(window->shared_from_this());
    }
    return nullptr;
}

void DragItems::DragItemDone(const scene::Touch& touch)
{
    // Local copies keep both alive if a hook resets the members. Dropping on the origin window
    // calls both of its hooks, in before out.
    DragItemPtr item = m_dragItem;
    std::shared_ptr<KvDragUIBase> fromUI = m_dragFromUI;
    std::shared_ptr<KvDragUIBase> toUI = dropWindowAt(touch);
    if (toUI)
        toUI->onDragItemIn(item, fromUI.get(), touch);
    if (fromUI)
        fromUI->onDragItemOut(item, toUI.get(), touch);
}

void DragItems::clickDragItem(const scene::Touch& touch)
{
    DragItemPtr item = m_dragItem;
    std::shared_ptr<KvDragUIBase> fromUI = m_dragFromUI;
    const std::shared_ptr<scene::Sprite> layer = m_layer.lock();
    // A release over another window, or below on another item, reports nothing.
    if (!fromUI || !layer || KvUIBase::touchingWindow(*layer, touch) != fromUI)
        return;
    if (fromUI->getTouchingDragItem(touch) == item)
        fromUI->onClickDragItem(item, touch.tapCount());
}

WindowSystem::DragsPtr WindowSystem::dragsOn(const std::shared_ptr<scene::Sprite>& layer)
{
    return DragsPtr(new DragItems(layer));
}

void WindowSystem::DropDrags::operator()(DragItems* drags) const { delete drags; }

} // namespace kv::ui
