/*
 * Describes equipment as wire data, layering a mercenary's list over equipment entries, which in
 * turn wrap the general GameItemInfo from items.h. Weapons are a separate record that refers to an
 * item by id instead of holding it.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "net/DIYObject.h"
#include "net/KeyedMap.h"
#include "net/messages/Anchor.h"
#include "net/messages/records/items.h"

// Wire records of the game.equip package: fields only; behaviour belongs to the features that own them.
namespace kv::net::messages {

class EquipmentItemInfo : public DIYObject {
    // itemInfo is a pointer and can be null, so test it before reading the item.
    KV_RECORD(EquipmentItemInfo, "game.equip.EquipmentItemInfo", (std::uint32_t, equipKind, "ubyte"),
              (std::shared_ptr<GameItemInfo>, itemInfo, "game.items.GameItemInfo"))
    KV_ANCHOR(EquipmentItemInfo)
};

class MercEquipmentInfo : public DIYObject {
    KV_RECORD(MercEquipmentInfo, "game.equip.MercEquipmentInfo", (std::string, mercenaryId, "string"),
              (std::vector<std::shared_ptr<EquipmentItemInfo>>, equipments, "array(game.equip.EquipmentItemInfo)"))
    KV_ANCHOR(MercEquipmentInfo)
};

class WeaponInfo : public DIYObject {
    // weaponLevel and the skill values are int32 in memory but short on the wire, so 40000 fits
    // the field and not the message.
    KV_RECORD(WeaponInfo, "game.equip.WeaponInfo", (std::string, weaponId, "string"),
              (std::int32_t, weaponLevel, "short"), (std::string, weaponEquipItemId, "string"),
              (KeyedMap<std::int32_t>, skills, "map(string, short)"))
    KV_ANCHOR(WeaponInfo)
};

class RobWeaponFragmentInfo : public DIYObject {
    // robPlayerName and robedPlayerName differ by two letters and share a type, so the compiler
    // will not catch a swap.
    KV_RECORD(RobWeaponFragmentInfo, "game.equip.RobWeaponFragmentInfo", (std::string, warId, "string"),
              (std::string, robPlayerName, "string"), (std::string, robedPlayerName, "string"),
              (std::int32_t, robTimeValue, "int"), (std::string, robItemCode, "string"), (bool, isSuccessed, "boolean"))
    KV_ANCHOR(RobWeaponFragmentInfo)
};

} // namespace kv::net::messages
