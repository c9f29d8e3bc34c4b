/*
 * Answers each query from the drags of the current window system, looked up afresh on every call,
 * and falls back to false or null.
 */
#include "ui/drag/KvUIDragItemManager.h"

#include "ui/WindowSystem.h"

namespace kv::ui {

namespace {

const DragItems* drags()
{
    const WindowSystem* windows = WindowSystem::current();
    return windows ? windows->drags() : nullptr;
}

} // namespace

bool KvUIDragItemManager::readyToDrag()
{
    const DragItems* current = drags();
    return current && current->readyToDrag();
}

bool KvUIDragItemManager::isDraging()
{
    const DragItems* current = drags();
    return current && current->isDraging();
}

const KvUIDragItemManager::DragItemPtr& KvUIDragItemManager::dragItem()
{
    // Static because a reference to it is returned and must outlive the call.
    static const DragItemPtr kNoItem;
    const DragItems* current = drags();
    return current ? current->dragItem() : kNoItem;
}

scene::DisplayObject* KvUIDragItemManager::iconCursorDisplay()
{
    const DragItems* current = drags();
    return current ? current->iconCursorDisplay() : nullptr;
}

} // namespace kv::ui
