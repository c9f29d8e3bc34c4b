#pragma once

#include <memory>

namespace kv::scene {
class DisplayObject;
class Touch;
} // namespace kv::scene

namespace kv::ui {

// Something a drag window offers to be tapped or dragged (an icon in a slot, above all).
class IKvDragItem {
public:
    virtual ~IKvDragItem() = default;

    // A disabled item is neither tapped nor dragged: its window never reports it as touched.
    virtual bool dragDisabled() const = 0;
    virtual bool isTouchingDragItem(const scene::Touch& touch) = 0;
    // A new display to carry under the finger while the item is dragged, or null for none. The drag handler
    // owns it and disposes it when the drag ends.
    virtual std::shared_ptr<scene::DisplayObject> getDragDisplay() = 0;
};

} // namespace kv::ui
