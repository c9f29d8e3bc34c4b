#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "net/DIYCommand.h"
#include "net/KeyedMap.h"
#include "net/messages/Anchor.h"
#include "net/messages/CommandCodeEntry.h"
#include "net/messages/records/equip.h"

namespace kv::net {
class CommandSet;
struct CommandClass;
} // namespace kv::net

// Messages of the game.net.equip package.
namespace kv::net::messages {

// Command codes of the game.net.equip module.
struct CommandCodeEquip {
    static constexpr std::int32_t WEAPON_CHECK_NOTIFY = 1025;
    static constexpr std::int32_t USE_WEAPON_REQUEST = 1027;
    static constexpr std::int32_t USE_WEAPON_NOTIFY = 1028;
    static constexpr std::int32_t UPGRADE_WEAPON_REQUEST = 1032;
    static constexpr std::int32_t UPGRADE_WEAPON_ANSWER = 1033;
    static constexpr std::int32_t UPGRADE_WEAPON_SLOT_REQUEST = 1040;
    static constexpr std::int32_t UPGRADE_WEAPON_SLOT_ANSWER = 1041;
    static constexpr std::int32_t ASSEMBLE_WEAPON_EQUIP_REQUEST = 1056;
    static constexpr std::int32_t ASSEMBLE_WEAPON_EQUIP_ANSWER = 1057;
    static constexpr std::int32_t REFRESH_ROB_FRAGMENT_LIST_REQUEST = 1058;
    static constexpr std::int32_t ROB_FRAGMENT_LIST_CHECK_NOTIFY = 1059;
    static constexpr std::int32_t BUY_ROB_FRAGMENT_COUNT_REQUEST = 1060;
    static constexpr std::int32_t ROB_FRAGMENT_REQUEST = 1061;
    static constexpr std::int32_t ROB_FRAGMENT_INFO_CHECK_NOTIFY = 1063;
    static constexpr std::int32_t USE_WEAPON_EQUIP_REQUEST = 1064;
    static constexpr std::int32_t USE_WEAPON_EQUIP_ANSWER = 1065;
    static constexpr std::int32_t ROB_TIMES_CHECK_NOTIFY = 1072;
    static constexpr std::int32_t TAKE_OFF_EQUIP_REQUEST = 1074;
    static constexpr std::int32_t EQUIPMENT_UP_RANK_REQUEST = 1075;
    static constexpr std::int32_t MERCENARY_EQUIPMENT_VIEW_REQUEST = 1076;
    static constexpr std::int32_t MERCENARY_EQUIPMENT_CHECK_NOTIFY = 1078;

    static constexpr std::array<CommandCodeEntry, 21> entries()
    {
        return {{
            {"WEAPON_CHECK_NOTIFY", WEAPON_CHECK_NOTIFY},
            {"USE_WEAPON_REQUEST", USE_WEAPON_REQUEST},
            {"USE_WEAPON_NOTIFY", USE_WEAPON_NOTIFY},
            {"UPGRADE_WEAPON_REQUEST", UPGRADE_WEAPON_REQUEST},
            {"UPGRADE_WEAPON_ANSWER", UPGRADE_WEAPON_ANSWER},
            {"UPGRADE_WEAPON_SLOT_REQUEST", UPGRADE_WEAPON_SLOT_REQUEST},
            {"UPGRADE_WEAPON_SLOT_ANSWER", UPGRADE_WEAPON_SLOT_ANSWER},
            {"ASSEMBLE_WEAPON_EQUIP_REQUEST", ASSEMBLE_WEAPON_EQUIP_REQUEST},
            {"ASSEMBLE_WEAPON_EQUIP_ANSWER", ASSEMBLE_WEAPON_EQUIP_ANSWER},
            {"REFRESH_ROB_FRAGMENT_LIST_REQUEST", REFRESH_ROB_FRAGMENT_LIST_REQUEST},
            {"ROB_FRAGMENT_LIST_CHECK_NOTIFY", ROB_FRAGMENT_LIST_CHECK_NOTIFY},
            {"BUY_ROB_FRAGMENT_COUNT_REQUEST", BUY_ROB_FRAGMENT_COUNT_REQUEST},
            {"ROB_FRAGMENT_REQUEST", ROB_FRAGMENT_REQUEST},
            {"ROB_FRAGMENT_INFO_CHECK_NOTIFY", ROB_FRAGMENT_INFO_CHECK_NOTIFY},
            {"USE_WEAPON_EQUIP_REQUEST", USE_WEAPON_EQUIP_REQUEST},
            {"USE_WEAPON_EQUIP_ANSWER", USE_WEAPON_EQUIP_ANSWER},
            {"ROB_TIMES_CHECK_NOTIFY", ROB_TIMES_CHECK_NOTIFY},
            {"TAKE_OFF_EQUIP_REQUEST", TAKE_OFF_EQUIP_REQUEST},
            {"EQUIPMENT_UP_RANK_REQUEST", EQUIPMENT_UP_RANK_REQUEST},
            {"MERCENARY_EQUIPMENT_VIEW_REQUEST", MERCENARY_EQUIPMENT_VIEW_REQUEST},
            {"MERCENARY_EQUIPMENT_CHECK_NOTIFY", MERCENARY_EQUIPMENT_CHECK_NOTIFY},
        }};
    }
};

class WeaponCheckNotify : public DIYCommand {
public:
    std::vector<std::shared_ptr<WeaponInfo>> hasWeaponList;
    std::vector<std::string> useWeapon;
    KV_MESSAGE(WeaponCheckNotify, "game.net.equip.WeaponCheckNotify", CommandCodeEquip::WEAPON_CHECK_NOTIFY,
               KV_FIELD(hasWeaponList, "array(game.equip.WeaponInfo)"), KV_FIELD(useWeapon, "array(string)"))
    KV_ANCHOR(WeaponCheckNotify)
};

class UseWeaponRequest : public DIYCommand {
public:
    std::string useWeaponId;
    std::uint32_t weaponSlotIndex = 0;
    KV_MESSAGE(UseWeaponRequest, "game.net.equip.UseWeaponRequest", CommandCodeEquip::USE_WEAPON_REQUEST,
               KV_FIELD(useWeaponId, "string"), KV_FIELD(weaponSlotIndex, "ubyte"))
    KV_ANCHOR(UseWeaponRequest)
};

class UseWeaponNotify : public DIYCommand {
public:
    std::vector<std::string> equipedWeaponIds;
    bool isEquip = false;
    std::uint32_t weaponSlotIndex = 0;
    KV_MESSAGE(UseWeaponNotify, "game.net.equip.UseWeaponNotify", CommandCodeEquip::USE_WEAPON_NOTIFY,
               KV_FIELD(equipedWeaponIds, "array(string)"), KV_FIELD(isEquip, "boolean"),
               KV_FIELD(weaponSlotIndex, "ubyte"))
    KV_ANCHOR(UseWeaponNotify)
};

class UpgradeWeaponRequest : public DIYCommand {
public:
    std::string weaponId;
    KV_MESSAGE(UpgradeWeaponRequest, "game.net.equip.UpgradeWeaponRequest", CommandCodeEquip::UPGRADE_WEAPON_REQUEST,
               KV_FIELD(weaponId, "string"))
    KV_ANCHOR(UpgradeWeaponRequest)
};

class UpgradeWeaponAnswer : public DIYCommand {
public:
    std::string weaponId;
    bool isDone = false;
    std::int32_t weaponLevel = 0;
    KV_MESSAGE(UpgradeWeaponAnswer, "game.net.equip.UpgradeWeaponAnswer", CommandCodeEquip::UPGRADE_WEAPON_ANSWER,
               KV_FIELD(weaponId, "string"), KV_FIELD(isDone, "boolean"), KV_FIELD(weaponLevel, "short"))
    KV_ANCHOR(UpgradeWeaponAnswer)
};

class UpgradeWeaponSlotRequest : public DIYCommand {
public:
    std::uint32_t slotIndex = 0;
    KV_MESSAGE(UpgradeWeaponSlotRequest, "game.net.equip.UpgradeWeaponSlotRequest",
               CommandCodeEquip::UPGRADE_WEAPON_SLOT_REQUEST, KV_FIELD(slotIndex, "ubyte"))
    KV_ANCHOR(UpgradeWeaponSlotRequest)
};

class UpgradeWeaponSlotAnswer : public DIYCommand {
public:
    KeyedMap<std::uint32_t> slotLevels;
    bool isUpgrade = false;
    KV_MESSAGE(UpgradeWeaponSlotAnswer, "game.net.equip.UpgradeWeaponSlotAnswer",
               CommandCodeEquip::UPGRADE_WEAPON_SLOT_ANSWER, KV_FIELD(slotLevels, "map(ubyte,ubyte)"),
               KV_FIELD(isUpgrade, "boolean"))
    KV_ANCHOR(UpgradeWeaponSlotAnswer)
};

class UseWeaponEquipRequest : public DIYCommand {
public:
    std::string weaponEquipId;
    KV_MESSAGE(UseWeaponEquipRequest, "game.net.equip.UseWeaponEquipRequest",
               CommandCodeEquip::USE_WEAPON_EQUIP_REQUEST, KV_FIELD(weaponEquipId, "string"))
    KV_ANCHOR(UseWeaponEquipRequest)
};

class UseWeaponEquipAnswer : public DIYCommand {
public:
    std::shared_ptr<WeaponInfo> weaponInfo;
    KV_MESSAGE(UseWeaponEquipAnswer, "game.net.equip.UseWeaponEquipAnswer", CommandCodeEquip::USE_WEAPON_EQUIP_ANSWER,
               KV_FIELD(weaponInfo, "game.equip.WeaponInfo"))
    KV_ANCHOR(UseWeaponEquipAnswer)
};

class TakeOffEquipRequest : public DIYCommand {
public:
    std::uint32_t equipKind = 0;
    KV_MESSAGE(TakeOffEquipRequest, "game.net.equip.TakeOffEquipRequest", CommandCodeEquip::TAKE_OFF_EQUIP_REQUEST,
               KV_FIELD(equipKind, "ubyte"))
    KV_ANCHOR(TakeOffEquipRequest)
};

class EquipmentUpRankRequest : public DIYCommand {
public:
    std::string ownerId;
    std::uint32_t ownerType = 2;
    KV_MESSAGE(EquipmentUpRankRequest, "game.net.equip.EquipmentUpRankRequest",
               CommandCodeEquip::EQUIPMENT_UP_RANK_REQUEST, KV_FIELD(ownerId, "string"), KV_FIELD(ownerType, "ubyte"))
    KV_ANCHOR(EquipmentUpRankRequest)
};

class MercenaryEquipmentViewRequest : public DIYCommand {
public:
    std::string mercenaryId;
    KV_MESSAGE(MercenaryEquipmentViewRequest, "game.net.equip.MercenaryEquipmentViewRequest",
               CommandCodeEquip::MERCENARY_EQUIPMENT_VIEW_REQUEST, KV_FIELD(mercenaryId, "string"))
    KV_ANCHOR(MercenaryEquipmentViewRequest)
};

class MercenaryEquipmentCheckNotify : public DIYCommand {
public:
    std::vector<std::shared_ptr<MercEquipmentInfo>> mercEquipments;
    KV_MESSAGE(MercenaryEquipmentCheckNotify, "game.net.equip.MercenaryEquipmentCheckNotify",
               CommandCodeEquip::MERCENARY_EQUIPMENT_CHECK_NOTIFY,
               KV_FIELD(mercEquipments, "array(game.equip.MercEquipmentInfo)"))
    KV_ANCHOR(MercenaryEquipmentCheckNotify)
};

// Every message class of the package, for a feature that decodes them all.
const std::vector<CommandClass>& equipMessageClasses();
void registerEquipMessages(CommandSet& commands);

} // namespace kv::net::messages
