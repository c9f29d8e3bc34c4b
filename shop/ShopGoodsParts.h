#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "ui/list/KvListBar.h"

namespace kv::kit {
class Scale9Image;
}
namespace kv::ui {
class IconItemAnchorage;
class KvTextField;
struct LayoutChild;
} // namespace kv::ui

namespace kv::shop {

// What the two shops' goods rows share: the icon slot their layouts' placeholder becomes, the sold-out cover,
// the "left/total" count and the quantity picker a tap opens.
class ShopGoodsParts {
public:
    // The icon slot of 100 x 100 that keeps the placeholder's options.
    static std::shared_ptr<ui::IconItemAnchorage> iconSlot(const ui::LayoutChild& child);
    // The half-transparent cover over the icon slot, hidden and not touchable; `inset` widens it on each side.
    static std::shared_ptr<kit::Scale9Image> soldOutCover(scene::Sprite& row, const scene::DisplayObject* slot,
                                                          double inset, double width, double height);
    static std::string countText(std::int32_t leftCount, std::int32_t totalCount);
    // Shows the picker over a row with units left (a toast when none: false). `done` gets the count picked.
    static bool pick(std::int32_t leftCount, const std::string& itemCode, std::string_view priceMode,
                     std::int32_t price, std::function<void(std::int32_t)> done);
};

} // namespace kv::shop
