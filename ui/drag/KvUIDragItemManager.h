#pragma once

#include "ui/drag/DragItems.h"

#include <cstdint>

namespace kv::scene {
class DisplayObject;
}

namespace kv::ui {

// The class-wide front of the current window system's drags (ui::DragItems); holds nothing itself. Without a
// window system with a UI layer nothing is being dragged.
class KvUIDragItemManager {
public:
    using DragItemPtr = DragItems::DragItemPtr;

    static constexpr std::int64_t DRAG_DELAY_MS = DragItems::DRAG_DELAY_MS;

    KvUIDragItemManager() = delete;

    static bool readyToDrag();
    static bool isDraging();
    static const DragItemPtr& dragItem();
    static scene::DisplayObject* iconCursorDisplay();
};

} // namespace kv::ui
