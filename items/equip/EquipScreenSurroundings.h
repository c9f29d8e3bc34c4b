#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game/hero/FullAttrInfo.h"
#include "net/NetCommand.h"

namespace kv::items {

// What the equipment screens need of features built elsewhere: the top bar, the before/after comparison of
// the hero screens, the assemble rules and the weapons. The run implements it; an answer it cannot give is
// "nothing" (no rule can be done, no weapon in use).
class EquipScreenSurroundings {
public:
    virtual ~EquipScreenSurroundings() = default;
    virtual void attachTopBar(std::string_view windowName) = 0;
    virtual void showLiteMessage(const std::string& text) = 0;
    // The game connection's send.
    virtual void send(const net::NetCommandPtr& command) = 0;
    // Shows the comparison pop-up with both snapshots on the page of `type`.
    virtual void showFullAttr(const game::FullAttrInfo& left, const game::FullAttrInfo& right,
                              std::string_view type) = 0;
    // The assemble rule can be done now with the player's gold, money and materials, given the item's code.
    virtual bool assembleRuleCanbe(std::int32_t ruleId, std::string_view itemCode) = 0;
    // The weapon equip in use, "" without one.
    virtual std::string usingWeaponItemCode() = 0;
    // The weapon a weapon-equip code stands for, "" when unknown.
    virtual std::string weaponIdOfEquip(std::string_view itemCode) = 0;
    // The first weapon equip of a weapon, "" when unknown.
    virtual std::string firstWeaponEquip(std::string_view weaponId) = 0;
    virtual void upgradeWeapon(std::string_view weaponId) = 0;
    // How many of an item code the bag holds.
    virtual std::int32_t bagItemCount(std::string_view itemCode) = 0;
    // The soul equip the player wears, "" without one.
    virtual std::string usedSoulEquipCode() = 0;
};

} // namespace kv::items
