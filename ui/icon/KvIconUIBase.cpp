/*
 * Narrows the generic drag window to icons. A touch is resolved to a slot by walking the list from
 * getIconAnchorage, and that slot's icon becomes the drag item. The drag hooks run the base
 * version first, then cast the item, and for drops the other window too, and call the matching
 * icon hook only when the casts succeed. Drag items of other kinds therefore get the base
 * behaviour alone.
 */
#include "ui/icon/KvIconUIBase.h"

#include "ui/icon/UIIconAnchorage.h"
#include "ui/icon/UIIconItemBase.h"
#include "ui/layout/LayoutChild.h"

namespace kv::ui {

KvIconUIBase::DisplayObjectPtr KvIconUIBase::getOtherComponent(const LayoutChild& child)
{
    if (child.childKind == ChildKind::Placeholder && child.base == LayoutBase::IconAnchorage)
        return std::make_shared<UIIconAnchorage>(SLOT_SIZE, SLOT_SIZE);
    return KvDragUIBase::getOtherComponent(child);
}

KvIconUIBase::SlotPtr KvIconUIBase::getTouchingIconAnchorage(const scene::Touch& touch)
{
    const std::vector<SlotPtr>* slots = getIconAnchorage();
    if (!slots)
        return nullptr;
    // Where slots overlap, the earlier one in the list wins. Null entries are skipped, so the list
    // may have gaps.
    for (const SlotPtr& slot : *slots)
        if (slot && slot->isTouching(&touch))
            return slot;
    return nullptr;
}

KvIconUIBase::DragItemPtr KvIconUIBase::getTouchingDragItem(const scene::Touch& touch)
{
    SlotPtr slot = getTouchingIconAnchorage(touch);
    return slot ? slot->uiIcon() : nullptr;
}

void KvIconUIBase::onDragItemStart(const DragItemPtr& dragItem)
{
    KvDragUIBase::onDragItemStart(dragItem);
    if (auto icon = std::dynamic_pointer_cast<UIIconItemBase>(dragItem))
        onIconDragStart(icon);
}

void KvIconUIBase::onClickDragItem(const DragItemPtr& dragItem, std::int32_t tapCount)
{
    KvDragUIBase::onClickDragItem(dragItem, tapCount);
    if (auto icon = std::dynamic_pointer_cast<UIIconItemBase>(dragItem))
        onClickIcon(icon, tapCount);
}

void KvIconUIBase::onDragItemIn(const DragItemPtr& dragItem, KvDragUIBase* fromUI, const scene::Touch& touch)
{
    KvDragUIBase::onDragItemIn(dragItem, fromUI, touch);
    auto icon = std::dynamic_pointer_cast<UIIconItemBase>(dragItem);
    auto* from = dynamic_cast<KvIconUIBase*>(fromUI);
    if (icon && from)
        onIconDragIn(icon, from, getTouchingIconAnchorage(touch));
}

void KvIconUIBase::onDragItemOut(const DragItemPtr& dragItem, KvDragUIBase* toUI, const scene::Touch& touch)
{
    KvDragUIBase::onDragItemOut(dragItem, toUI, touch);
    auto icon = std::dynamic_pointer_cast<UIIconItemBase>(dragItem);
    auto* to = dynamic_cast<KvIconUIBase*>(toUI);
    // The search covers this window's slots only, so a drop on a slot of toUI gives null here
    // unless one of this window's slots lies under the same point.
    if (icon && to)
        onIconDragOut(icon, to, getTouchingIconAnchorage(touch));
}

} // namespace kv::ui
