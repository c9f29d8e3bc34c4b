#pragma once

#include "ui/icon/IconServices.h"

namespace kv::app {

// What the item and skill icons read and lead to in the client, one class per part of ui/icon/IconServices.h:
// the tables and number rules from the game's managers, the player's state from his models (equipment and
// weapons through the session's slots, while their setups live), the tips buttons' screens from the features.
// Each is lent to the window system current when it is made and taken back when it goes.

class RunIconTables final : public ui::IconTables {
public:
    RunIconTables();
    ~RunIconTables() override;
    RunIconTables(const RunIconTables&) = delete;
    RunIconTables& operator=(const RunIconTables&) = delete;

    const base::JsonValue* itemConfig(std::string_view itemCode) override;
    const base::JsonValue* skillConfig(std::string_view skillCode) override;
    const base::JsonValue* buffConfig(std::int32_t buffId) override;
    const base::JsonValue* mercenaryConfig(std::string_view mercenaryId) override;
    const base::JsonValue* numberSettingConfig() override;
    double equipAbsorbExpRate() override;
    std::int32_t skillBaseDamageByLv(std::int32_t level) override;
    std::int32_t totalExpFromExpLib(std::string_view libCode, std::int32_t level) override;
    double itemUpgradeAttrValue(std::string_view itemCode, std::int32_t attr, std::int32_t level) override;
    std::string equipmentAttrShow(std::int32_t attr, double value, bool showAttrName) override;
};

class RunIconPlayer final : public ui::IconPlayer {
public:
    RunIconPlayer();
    ~RunIconPlayer() override;
    RunIconPlayer(const RunIconPlayer&) = delete;
    RunIconPlayer& operator=(const RunIconPlayer&) = delete;

    std::int32_t localPlayerLevel() override;
    ConditionAnswer checkConditionMap(const base::JsonValue* condition) override;
    ItemInfoPtr itemInfo(std::string_view itemId) override;
    scene::Subscription onItemInfoChange(const ItemInfoPtr& info, std::function<void()> changed) override;
    bool hasLearnedSkill(std::string_view skillCode) override;
    bool hasEquipedById(std::string_view itemId) override;
    std::string equipKindItemId(std::int32_t kind) override;
    bool hasWeapon(std::string_view weaponId) override;
    ui::IconItemAnchorage* equipIconAnchor(std::int32_t kind) override;
    void sendNetComamnd(const net::NetCommandPtr& command) override;
};

class RunIconRoutes final : public ui::IconRoutes {
public:
    RunIconRoutes();
    ~RunIconRoutes() override;
    RunIconRoutes(const RunIconRoutes&) = delete;
    RunIconRoutes& operator=(const RunIconRoutes&) = delete;

    bool offers(Route route) override;
    void showUpgradeItem(std::string_view itemCode) override;
    void showUpgradeSkill(std::string_view skillCode) override;
    void upgradeEquipment(std::int32_t kind) override;
    void unloadEquipByKind(std::int32_t kind) override;
    void upgradeWeapon(std::string_view weaponId) override;
    void showMercenaryFitByItem(std::string_view itemCode, std::int32_t bagIndex) override;
    void showUpgradeByType(std::int32_t type) override;
};

} // namespace kv::app
