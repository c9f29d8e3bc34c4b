/*
 * Builds an icon slot from a layout child, copying each group of layout settings only if the row
 * asks for it; a group not taken leaves the slot as create made it.
 */
#include "items/RowIconSlot.h"

#include "ui/icon/IconItemAnchorage.h"
#include "ui/icon/KvIconUIBase.h"
#include "ui/layout/LayoutChild.h"
#include "ui/layout/Placeholders.h"

namespace kv::items {

std::shared_ptr<ui::IconItemAnchorage> rowIconSlot(const ui::LayoutChild& child, const RowSlotChoices& take)
{
    const ui::KvUIIconAnchorageBase params = ui::KvUIIconAnchorageBase::of(child);
    auto slot = ui::IconItemAnchorage::create(ui::KvIconUIBase::SLOT_SIZE, ui::KvIconUIBase::SLOT_SIZE);
    if (take.iconBg)
        slot->setAutoShowIconBg(params.autoShowIconBg);
    if (take.labelAndRank) {
        if (params.iconLabelPosition)
            slot->setIconLabelPosition(*params.iconLabelPosition);
        slot->setAutoShowIconLabel(params.autoShowIconLabel);
        slot->setDisableRankBG(params.hideRankBg);
    }
    if (take.anchorageBg)
        slot->setAutoShowAnchorageBg(params.autoShowAnchorageBg);
    // The two locks are joined by or: a row can add a lock, but passing false does not lift one
    // set in the layout.
    slot->setLockDrag(take.lockDrag || params.lockDrag);
    slot->setName(child.name);
    slot->setX(child.x);
    slot->setY(child.y);
    return slot;
}

} // namespace kv::items
