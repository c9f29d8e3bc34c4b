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
public:
    std::uint32_t equipKind = 0;
    std::shared_ptr<GameItemInfo> itemInfo;
    KV_RECORD(EquipmentItemInfo, "game.equip.EquipmentItemInfo", KV_FIELD(equipKind, "ubyte"),
              KV_FIELD(itemInfo, "game.items.GameItemInfo"))
    KV_ANCHOR(EquipmentItemInfo)
};

class MercEquipmentInfo : public DIYObject {
public:
    std::string mercenaryId;
    std::vector<std::shared_ptr<EquipmentItemInfo>> equipments;
    KV_RECORD(MercEquipmentInfo, "game.equip.MercEquipmentInfo", KV_FIELD(mercenaryId, "string"),
              KV_FIELD(equipments, "array(game.equip.EquipmentItemInfo)"))
    KV_ANCHOR(MercEquipmentInfo)
};

class WeaponInfo : public DIYObject {
public:
    std::string weaponId;
    std::int32_t weaponLevel = 0;
    std::string weaponEquipItemId;
    KeyedMap<std::int32_t> skills;
    KV_RECORD(WeaponInfo, "game.equip.WeaponInfo", KV_FIELD(weaponId, "string"), KV_FIELD(weaponLevel, "short"),
              KV_FIELD(weaponEquipItemId, "string"), KV_FIELD(skills, "map(string, short)"))
    KV_ANCHOR(WeaponInfo)
};

class RobWeaponFragmentInfo : public DIYObject {
public:
    std::string warId;
    std::string robPlayerName;
    std::string robedPlayerName;
    std::int32_t robTimeValue = 0;
    std::string robItemCode;
    bool isSuccessed = false;
    KV_RECORD(RobWeaponFragmentInfo, "game.equip.RobWeaponFragmentInfo", KV_FIELD(warId, "string"),
              KV_FIELD(robPlayerName, "string"), KV_FIELD(robedPlayerName, "string"), KV_FIELD(robTimeValue, "int"),
              KV_FIELD(robItemCode, "string"), KV_FIELD(isSuccessed, "boolean"))
    KV_ANCHOR(RobWeaponFragmentInfo)
};

} // namespace kv::net::messages
