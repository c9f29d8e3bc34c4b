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

namespace kv::ui {

class IconItemAnchorage;

// What the item and skill icons need of the layers above the window system, in three parts by what the icons
// ask: the tables they show, the player's state they read and the screens their tips buttons lead to. The run's
// window system holds one of each (app/ implements them); without one an icon shows what it has (no
// configuration, level 0, rate 1) and offers no button that would lead nowhere.

// The rows and number rules an icon shows.
class IconTables {
public:
    virtual ~IconTables() = default;
    // The current run's, null when none is lent.
    static IconTables* current();

    virtual const base::JsonValue* itemConfig(std::string_view itemCode) = 0;
    virtual const base::JsonValue* skillConfig(std::string_view skillCode) = 0;
    virtual const base::JsonValue* buffConfig(std::int32_t buffId) = 0;
    virtual const base::JsonValue* mercenaryConfig(std::string_view mercenaryId) = 0;
    virtual const base::JsonValue* numberSettingConfig() = 0;
    virtual double equipAbsorbExpRate() = 0;
    virtual std::int32_t skillBaseDamageByLv(std::int32_t level) = 0;
    virtual std::int32_t totalExpFromExpLib(std::string_view libCode, std::int32_t level) = 0;
    virtual double itemUpgradeAttrValue(std::string_view itemCode, std::int32_t attr, std::int32_t level) = 0;
    // The attribute's line: name (when asked), sign and value or percentage.
    virtual std::string equipmentAttrShow(std::int32_t attr, double value, bool showAttrName) = 0;
};

// The player's state an icon reads, and the game connection its sale goes out on.
class IconPlayer {
public:
    using ItemInfoPtr = std::shared_ptr<net::messages::GameItemInfo>;
    struct ConditionAnswer {
        bool result = true;
        std::string failDetail;
    };
    virtual ~IconPlayer() = default;
    static IconPlayer* current();

    virtual std::int32_t localPlayerLevel() = 0;
    virtual ConditionAnswer checkConditionMap(const base::JsonValue* condition) = 0;
    virtual ItemInfoPtr itemInfo(std::string_view itemId) = 0;
    // Calls `changed` after every change of the instance until the subscription is dropped.
    virtual scene::Subscription onItemInfoChange(const ItemInfoPtr& info, std::function<void()> changed) = 0;
    virtual bool hasLearnedSkill(std::string_view skillCode) = 0;
    virtual bool hasEquipedById(std::string_view itemId) = 0;
    // The worn item's id of a kind, empty when none is worn.
    virtual std::string equipKindItemId(std::int32_t kind) = 0;
    // Whether the player's weapons hold that weapon.
    virtual bool hasWeapon(std::string_view weaponId) = 0;
    // The equipment screen's slot of a kind, null while that screen does not exist.
    virtual IconItemAnchorage* equipIconAnchor(std::int32_t kind) = 0;
    virtual void sendNetComamnd(const net::NetCommandPtr& command) = 0;
};

// The screens the tips buttons lead to. A route not offered shows no button.
class IconRoutes {
public:
    enum class Route {
        upgradeItem,
        upgradeSkill,
        upgradeEquipment,
        unloadEquipment,
        upgradeWeapon,
        mercenaryFit,
        upgradeMercenary
    };
    virtual ~IconRoutes() = default;
    static IconRoutes* current();
    // The current run's routes when they offer `route`, else null.
    static IconRoutes* offering(Route route);

    virtual bool offers(Route route) = 0;
    virtual void showUpgradeItem(std::string_view itemCode) = 0;
    virtual void showUpgradeSkill(std::string_view skillCode) = 0;
    virtual void upgradeEquipment(std::int32_t kind) = 0;
    virtual void unloadEquipByKind(std::int32_t kind) = 0;
    virtual void upgradeWeapon(std::string_view weaponId) = 0;
    virtual void showMercenaryFitByItem(std::string_view itemCode, std::int32_t bagIndex) = 0;
    virtual void showUpgradeByType(std::int32_t type) = 0;
};

} // namespace kv::ui
