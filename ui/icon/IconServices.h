#pragma once

#include "base/JSONUtil.h"
#include "net/NetCommand.h"
#include "scene_events/Subscription.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace kv::net::messages {
class GameItemInfo;
}
namespace kv::scene {
class DisplayObject;
}

namespace kv::ui {

class IconItemAnchorage;

// What the item and skill icons need of the layers above the window system: the player state, the item, skill,
// equipment, weapon and hero models and their screens. The run's window system holds one; each part installs
// its hooks when it starts, and they end with the window system (clearAll empties them sooner). An empty hook answers
// with nothing (no configuration, level 0, rate 1), and an action whose hook is empty is not offered as a tips button,
// so an icon never shows a button that leads nowhere.
struct IconServices {
    using Json = base::JsonValue;
    using ItemInfoPtr = std::shared_ptr<net::messages::GameItemInfo>;
    using DisplayObjectPtr = std::shared_ptr<scene::DisplayObject>;

    struct ConditionAnswer {
        bool result = true;
        std::string failDetail;
    };

    // Player state and number settings.
    std::function<double()> equipAbsorbExpRate;
    std::function<std::int32_t(std::int32_t level)> skillBaseDamageByLv;
    std::function<std::int32_t(std::string_view libCode, std::int32_t level)> totalExpFromExpLib;
    std::function<const Json*()> numberSettingConfig;
    std::function<std::int32_t()> localPlayerLevel;
    std::function<ConditionAnswer(const Json* condition)> checkConditionMap;
    // The game connection's send.
    std::function<void(const net::NetCommandPtr& command)> sendNetComamnd;

    // Items.
    std::function<const Json*(std::string_view itemCode)> getItemConfig;
    std::function<ItemInfoPtr(std::string_view itemId)> getItemInfo;
    // Calls `changed` after every change of the instance until the subscription is dropped.
    std::function<scene::Subscription(const ItemInfoPtr& info, std::function<void()> changed)> onItemInfoChange;
    std::function<double(std::string_view itemCode, std::int32_t attr, std::int32_t level)> getItemUpgradeAttrValue;
    std::function<void(std::string_view itemCode)> showUpgradeItem;

    // Skills and buffs.
    std::function<const Json*(std::string_view skillCode)> getSkillConfig;
    std::function<bool(std::string_view skillCode)> hasLearnedSkill;
    std::function<void(std::string_view skillCode)> showUpgradeSkill;
    std::function<const Json*(std::int32_t buffId)> getBuffConfig;

    // Equipment.
    std::function<bool(std::string_view itemId)> hasEquipedById;
    std::function<std::string(std::int32_t kind)> getEquipKindItemId;
    std::function<void(std::int32_t kind)> unloadEquipByKind;
    std::function<void(std::int32_t kind)> upgradeEquipment;
    // The attribute's line: name (when asked), sign and value or percentage.
    std::function<std::string(std::int32_t attr, double value, bool showAttrName)> getEquipmentAttrShow;
    // The equipment screen's slot of a kind, null while that screen does not exist.
    std::function<IconItemAnchorage*(std::int32_t kind)> getEquipIconAnchor;

    // Weapons and heroes.
    std::function<void(std::string_view weaponId)> upgradeWeapon;
    // Whether the player's weapons hold that weapon.
    std::function<bool(std::string_view weaponId)> getHasWeapon;
    std::function<const Json*(std::string_view mercenaryId)> getMercenaryConfig;
    std::function<void(std::string_view itemCode, std::int32_t bagIndex)> showMercenaryFitByItem;
    std::function<void(std::int32_t type)> showUpgradeByType;

    // The tips window's star bar: five stars, `lit` of them lit, the last `hidden` left out.
    std::function<DisplayObjectPtr(std::int32_t lit, std::int32_t hidden)> makeTipsStarBar;

    // The hooks of the current run's window system (made when there is none, as for a window).
    static IconServices& current();
    static void clearAll();
};

} // namespace kv::ui
