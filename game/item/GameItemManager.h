#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "base/JSONUtil.h"
#include "net/GameClient.h"
#include "scene_events/Subscription.h"

namespace kv::net::messages {
class GameItemInfo;
class ItemInfoCheckNotify;
class PlayerBagItemCheckNotify;
} // namespace kv::net::messages
namespace kv::ui {
class IconItem;
}

namespace kv::game {

// The item model: the rows of the six item tables by item code, the player's item records by instance id, and
// what turns a code into something a screen can use (icon, name, tips action, attribute texts, use).
// Stored records are updated in place, never replaced, so a screen may hold one and hear its change.
// The configuration lives for the run; the records and the upgrade sums belong to the player and go with
// clearPlayerState at the exit to the login scene. Each call forwards to the current run's ItemStore and holds
// nothing; without a run nothing is stored and every code is unknown.
class GameItemManager {
public:
    using ItemInfoPtr = std::shared_ptr<net::messages::GameItemInfo>;

    static constexpr std::array<std::string_view, 6> TABLES = {
        "config/itemEquipment.inf", "config/itemExpendable.inf",  "config/itemCollection.inf",
        "config/itemMercenary.inf", "config/itemWeaponEquip.inf", "config/itemFragment.inf"};
    static constexpr std::string_view GAME_ITEM_INFO_CHANGE = "GameItemInfoChangeEvt";
    // The attribute whose name labels the attack line, and the two whose values share it.
    static constexpr std::int32_t PHYSICAL_ATTACK_ADD_BASE_VALUE = 140;
    static constexpr std::int32_t MAGIC_ATTACK_ADD_BASE_VALUE = 143;
    static constexpr std::int32_t ATTACK_FIRST_ATTR = 146;
    // The tips actions getItemFunctionFlag answers with.
    static constexpr std::int32_t USE_CONTROL_FLAG = 1;
    static constexpr std::int32_t UPGRADE_CONTROL_FLAG = 2;

    // Adds the rows of one parsed table by their "code"; a later row of a code replaces the earlier one. Rows
    // without a code, and anything but an array, are left out.
    static void addItemConfig(const base::JsonValue* table);
    // The row of the code, null when no table has it. Valid until clearAll.
    static const base::JsonValue* getItemConfig(std::string_view code);

    // Listens to the item and bag notifications ahead of every listener of their codes. Again replaces.
    static void init(net::GameClient& client);
    static void onItemInfoCheck(const net::messages::ItemInfoCheckNotify& notify);
    static void onBagItemCheck(const net::messages::PlayerBagItemCheckNotify& notify);

    // Stores a record: a new id keeps the given record, a known one takes its values and announces the change
    // once. A null record or one without an id is refused (null).
    static ItemInfoPtr addItemInfo(const ItemInfoPtr& info);
    static ItemInfoPtr getItemInfo(std::string_view itemId);
    // Calls `changed` after every in-place update of the stored record, until the subscription is dropped.
    // An empty subscription for a record that is not the stored one.
    static scene::Subscription onItemInfoChange(const ItemInfoPtr& info, std::function<void()> changed);

    static std::string getItemName(std::string_view itemCode);
    static std::string getWeaponIdByItemCode(std::string_view itemCode);
    // Null for an empty code. With saveItemInfoToMap the record is stored first and the stored one is used.
    static std::shared_ptr<ui::IconItem> getGameItemIcon(std::string_view itemCode, ItemInfoPtr itemInfo = nullptr,
                                                         bool saveItemInfoToMap = false);
    static std::shared_ptr<ui::IconItem> getGameItemIconById(std::string_view itemId);

    // The player's checks and the item's windows, then the use request for that bag cell.
    static void useItem(std::int32_t bagIndex, std::string_view itemCode);
    static void showUpgradeItem(std::string_view itemCode);
    // 0, USE_CONTROL_FLAG or UPGRADE_CONTROL_FLAG (the player already owns what the item feeds).
    static std::int32_t getItemFunctionFlag(std::string_view itemCode);

    static double getItemUpgradeAttrValue(std::string_view itemCode, std::int32_t attr, std::int32_t level);
    static double getItemUpgradeAttrUpOneValue(std::string_view itemCode, std::int32_t attr);
    // The attribute lines with the upgrade parts apart, and with them folded into the values.
    static std::string getEquipAttrString(const base::JsonValue* row, std::int32_t level, bool showExt = false,
                                          bool showAttrName = true);
    static std::string getEquipAttrStr(const base::JsonValue* row, std::int32_t level, bool showExt = false);

    // Attribute texts: the name (section "EquipmentAttribute") and name, sign and value.
    static std::string getEquipmentAttrName(std::int32_t attr);
    static std::string getEquipmentAttrShow(std::int32_t attr, double value, bool showName = true);

    static std::size_t storedItemCount();
    // The player's records, their change listeners and the upgrade sums go; the configuration stays.
    static void clearPlayerState();
    // Everything goes (the end of the run).
    static void clearAll();
};

} // namespace kv::game
