#include "ui/drag/KvUIDragItemManager.h"

#include "base/Environment.h"
#include "scene/display/Sprite.h"
#include "scene/touch/Touch.h"
#include "scene/touch/TouchEvent.h"
#include "scene/touch/TouchPhase.h"

namespace kv::ui {

bool KvUIDragItemManager::s_readyToDrag = false;
std::int64_t KvUIDragItemManager::s_readyToDragTime = 0;
bool KvUIDragItemManager::s_isDraging = false;
KvUIDragItemManager::DragItemPtr KvUIDragItemManager::s_dragItem;
std::shared_ptr<KvDragUIBase> KvUIDragItemManager::s_dragFromUI;
std::shared_ptr<scene::DisplayObject> KvUIDragItemManager::s_iconCursorDisplay;
scene::Point KvUIDragItemManager::s_iconDragingPoint;
scene::Subscription KvUIDragItemManager::s_uiTouch;
std::weak_ptr<scene::Sprite> KvUIDragItemManager::s_layer;

void KvUIDragItemManager::init(const std::shared_ptr<scene::Sprite>& layer)
{
    s_layer = layer;
    if (!layer) {
        s_uiTouch.reset();
        return;
    }
    s_uiTouch = layer->subscribe(scene::TouchEvent::TOUCH,
                                 [](scene::Event& event) { onTouchUI(static_cast<scene::TouchEvent&>(event)); });
}

void KvUIDragItemManager::clearAll()
{
    s_uiTouch.reset();
    clearIconCursor();
    s_layer.reset();
    s_readyToDrag = false;
    s_readyToDragTime = 0;
    s_isDraging = false;
    s_dragItem = nullptr;
    s_dragFromUI = nullptr;
    s_iconDragingPoint = {};
}

void KvUIDragItemManager::onTouchUI(scene::TouchEvent& event)
{
    const std::shared_ptr<scene::Sprite> layer = s_layer.lock();
    scene::Touch* touch = layer ? event.getTouch(layer.get()) : nullptr;
    if (!touch)
        return;
    const std::string& phase = touch->phase();
    if (phase == scene::TouchPhase::BEGAN) {
        if (s_readyToDrag || s_isDraging)
            return;
        auto window = std::dynamic_pointer_cast<KvDragUIBase>(KvUIBase::touchingWindow(*layer, *touch));
        if (window) {
            DragItemPtr item = window->getTouchingDragItem(*touch);
            readyDragItem(std::move(item), std::move(window));
        }
    } else if (phase == scene::TouchPhase::MOVED) {
        if (s_readyToDrag && base::Environment::getTimer() - s_readyToDragTime > DRAG_DELAY_MS)
            startDragItem();
        onTouchDrag(*touch);
    } else if (phase == scene::TouchPhase::ENDED) {
        // The touch is over whatever a hook does, throws included.
        struct EndGuard {
            ~EndGuard() { endTouch(); }
        } guard;
        if (s_isDraging)
            DragItemDone(*touch);
        else if (s_readyToDrag)
            clickDragItem(*touch);
    }
}

void KvUIDragItemManager::endTouch()
{
    s_readyToDrag = false;
    s_isDraging = false;
    s_dragItem = nullptr;
    s_dragFromUI = nullptr;
    clearIconCursor();
}

void KvUIDragItemManager::readyDragItem(DragItemPtr dragItem, std::shared_ptr<KvDragUIBase> fromUI)
{
    if (!dragItem || !fromUI)
        return;
    s_dragItem = std::move(dragItem);
    s_dragFromUI = std::move(fromUI);
    s_readyToDrag = true;
    s_readyToDragTime = base::Environment::getTimer();
}

void KvUIDragItemManager::startDragItem()
{
    if (!s_readyToDrag || !s_dragItem || !s_dragFromUI || s_dragItem->dragDisabled())
        return;
    s_isDraging = true;
    s_readyToDrag = false;
    clearIconCursor();
    // Held locally: the hooks may start another round of touches through a nested dispatch.
    DragItemPtr item = s_dragItem;
    std::shared_ptr<KvDragUIBase> fromUI = s_dragFromUI;
    showIconCursor(item->getDragDisplay());
    fromUI->onDragItemStart(item);
}

void KvUIDragItemManager::onTouchDrag(const scene::Touch& touch)
{
    const std::shared_ptr<scene::Sprite> layer = s_layer.lock();
    if (!s_isDraging || !s_iconCursorDisplay || !layer)
        return;
    touch.getLocation(layer.get(), &s_iconDragingPoint);
    s_iconCursorDisplay->setX(s_iconDragingPoint.x);
    s_iconCursorDisplay->setY(s_iconDragingPoint.y);
    if (s_iconCursorDisplay->parent() != layer.get())
        layer->addChild(s_iconCursorDisplay);
    else if (layer->getChildIndex(s_iconCursorDisplay.get()) != layer->numChildren() - 1)
        layer->setChildIndex(s_iconCursorDisplay.get(), layer->numChildren() - 1);
}

void KvUIDragItemManager::showIconCursor(std::shared_ptr<scene::DisplayObject> cursor)
{
    const std::shared_ptr<scene::Sprite> layer = s_layer.lock();
    if (!cursor || !layer)
        return;
    // Under the finger it must never take a touch meant for what lies beneath.
    cursor->setTouchable(false);
    s_iconCursorDisplay = std::move(cursor);
    layer->addChild(s_iconCursorDisplay);
}

void KvUIDragItemManager::clearIconCursor()
{
    if (!s_iconCursorDisplay)
        return;
    std::shared_ptr<scene::DisplayObject> cursor = std::move(s_iconCursorDisplay);
    s_iconCursorDisplay = nullptr;
    if (cursor->parent())
        cursor->removeFromParent(true);
    else
        cursor->dispose();
}

std::shared_ptr<KvDragUIBase> KvUIDragItemManager::dropWindowAt(const scene::Touch& touch)
{
    const std::shared_ptr<scene::Sprite> layer = s_layer.lock();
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
        if (window->hitTest(local, true))
            return std::dynamic_pointer_cast<KvDragUIBase>(window->shared_from_this());
    }
    return nullptr;
}

void KvUIDragItemManager::DragItemDone(const scene::Touch& touch)
{
    DragItemPtr item = s_dragItem;
    std::shared_ptr<KvDragUIBase> fromUI = s_dragFromUI;
    std::shared_ptr<KvDragUIBase> toUI = dropWindowAt(touch);
    if (toUI)
        toUI->onDragItemIn(item, fromUI.get(), touch);
    if (fromUI)
        fromUI->onDragItemOut(item, toUI.get(), touch);
}

void KvUIDragItemManager::clickDragItem(const scene::Touch& touch)
{
    DragItemPtr item = s_dragItem;
    std::shared_ptr<KvDragUIBase> fromUI = s_dragFromUI;
    const std::shared_ptr<scene::Sprite> layer = s_layer.lock();
    if (!fromUI || !layer || KvUIBase::touchingWindow(*layer, touch) != fromUI)
        return;
    if (fromUI->getTouchingDragItem(touch) == item)
        fromUI->onClickDragItem(item, touch.tapCount());
}

} // namespace kv::ui
