/*
 * Picks the item under a touch by list order, so where two items overlap the earlier one in
 * getDragItems wins.
 */
#include "ui/drag/KvDragUIBase.h"

namespace kv::ui {

KvDragUIBase::DragItemPtr KvDragUIBase::getTouchingDragItem(const scene::Touch& touch)
{
    const std::vector<DragItemPtr>* items = getDragItems();
    if (!items)
        return nullptr;
    for (const DragItemPtr& item : *items)
        if (item && !item->dragDisabled() && item->isTouchingDragItem(touch))
            return item;
    return nullptr;
}

} // namespace kv::ui
