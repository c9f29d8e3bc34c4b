#pragma once

#include "ui/KvUIBase.h"
#include "ui/drag/IKvDragItem.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace kv::ui {

// A window whose items can be tapped, or dragged within it or onto another drag window. KvUIDragItemManager
// finds the item under a touch through getTouchingDragItem and reports taps and drops through the hooks.
class KvDragUIBase : public KvUIBase {
public:
    using DragItemPtr = std::shared_ptr<IKvDragItem>;

    // The window's items in hit-test order, or null for none. The list belongs to the window.
    virtual const std::vector<DragItemPtr>* getDragItems() { return nullptr; }
    // The first item of getDragItems that is there, not disabled and under the touch; null when none is.
    virtual DragItemPtr getTouchingDragItem(const scene::Touch& touch);

    // The item was tapped (tapCount taps in quick succession).
    virtual void onClickDragItem(const DragItemPtr& /*dragItem*/, std::int32_t /*tapCount*/) { }
    // A drag of one of this window's items began.
    virtual void onDragItemStart(const DragItemPtr& /*dragItem*/) { }
    // An item dragged from fromUI was released on this window.
    virtual void onDragItemIn(const DragItemPtr& /*dragItem*/, KvDragUIBase* /*fromUI*/, const scene::Touch& /*touch*/)
    {
    }
    // An item of this window was released after a drag, on toUI (null when no drag window is under the finger).
    virtual void onDragItemOut(const DragItemPtr& /*dragItem*/, KvDragUIBase* /*toUI*/, const scene::Touch& /*touch*/)
    {
    }

protected:
    explicit KvDragUIBase(std::string_view layoutClass)
        : KvUIBase(layoutClass)
    {
    }
    explicit KvDragUIBase(LayoutDefPtr layout = nullptr)
        : KvUIBase(std::move(layout))
    {
    }
};

} // namespace kv::ui
