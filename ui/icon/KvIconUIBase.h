#pragma once

#include "ui/drag/KvDragUIBase.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace kv::ui {

class UIIconAnchorage;
class UIIconItemBase;

// A drag window of icon slots: its layout's icon-slot placeholders become slots, the icon of the slot under a
// touch is its drag item, and the drag hooks of its base reach subclasses as icon hooks.
class KvIconUIBase : public KvDragUIBase {
public:
    using IconPtr = std::shared_ptr<UIIconItemBase>;
    using SlotPtr = std::shared_ptr<UIIconAnchorage>;

    // The side of the slots made from placeholders, whatever the placeholder's own size.
    static constexpr std::int32_t SLOT_SIZE = 100;

    // The slots in hit-test order, or null for none. The list belongs to the window.
    virtual const std::vector<SlotPtr>* getIconAnchorage() { return nullptr; }
    // The first slot of getIconAnchorage under the touch (disabled slots never are), or null.
    SlotPtr getTouchingIconAnchorage(const scene::Touch& touch);

    // The icon of the slot under the touch, or null when there is no such slot or it is empty.
    DragItemPtr getTouchingDragItem(const scene::Touch& touch) override;
    void onDragItemStart(const DragItemPtr& dragItem) override;
    void onClickDragItem(const DragItemPtr& dragItem, std::int32_t tapCount) override;
    void onDragItemIn(const DragItemPtr& dragItem, KvDragUIBase* fromUI, const scene::Touch& touch) override;
    void onDragItemOut(const DragItemPtr& dragItem, KvDragUIBase* toUI, const scene::Touch& touch) override;

    virtual void onIconDragStart(const IconPtr& /*icon*/) { }
    virtual void onClickIcon(const IconPtr& /*icon*/, std::int32_t /*tapCount*/) { }
    // An icon from fromUI was dropped here on toSlot (null when no slot of this window is under the finger).
    virtual void onIconDragIn(const IconPtr& /*icon*/, KvIconUIBase* /*fromUI*/, const SlotPtr& /*toSlot*/) { }
    // An icon of this window was dropped on toUI; atSlot is this window's own slot under the drop point.
    virtual void onIconDragOut(const IconPtr& /*icon*/, KvIconUIBase* /*toUI*/, const SlotPtr& /*atSlot*/) { }

protected:
    // The layout of that class; when it has not arrived yet, the window is built when it does.
    explicit KvIconUIBase(std::string_view layoutClass)
        : KvDragUIBase(layoutClass)
    {
    }
    explicit KvIconUIBase(LayoutDefPtr layout = nullptr)
        : KvDragUIBase(std::move(layout))
    {
    }

    DisplayObjectPtr getOtherComponent(const LayoutChild& child) override;
};

} // namespace kv::ui
