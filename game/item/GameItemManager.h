#pragma once

#include <array>
#include <string_view>

#include "base/JSONUtil.h"

namespace kv::game {

// The item configuration: the rows of the six item tables by item code, as the icons and tips read them.
class GameItemManager {
public:
    static constexpr std::array<std::string_view, 6> TABLES = {
        "config/itemEquipment.inf", "config/itemExpendable.inf",  "config/itemCollection.inf",
        "config/itemMercenary.inf", "config/itemWeaponEquip.inf", "config/itemFragment.inf"};

    // Adds the rows of one parsed table by their "code"; a later row of a code replaces the earlier one. Rows
    // without a code, and anything but an array, are left out.
    static void addItemConfig(const base::JsonValue* table);
    // The row of the code, null when no table has it. Valid until clearAll.
    static const base::JsonValue* getItemConfig(std::string_view code);
    static void clearAll();
};

} // namespace kv::game
