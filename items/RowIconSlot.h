#pragma once

#include <memory>

namespace kv::ui {
class IconItemAnchorage;
struct LayoutChild;
} // namespace kv::ui

namespace kv::items {

// Which of the designer's choices for an icon slot a list row takes from its layout.
struct RowSlotChoices {
    bool iconBg = true;
    // The label's showing and place, the rank background and the drag lock.
    bool labelAndRank = true;
    bool anchorageBg = true;
    // The row's slots never drag, whatever the layout says.
    bool lockDrag = false;
};

// The icon slot a list row (a weapon, a soul equipment, a weapon category) makes for its layout's anchorage
// child: the icons' slot size at the child's place and under its name, with the choices the row takes.
std::shared_ptr<ui::IconItemAnchorage> rowIconSlot(const ui::LayoutChild& child, const RowSlotChoices& take);

} // namespace kv::items
