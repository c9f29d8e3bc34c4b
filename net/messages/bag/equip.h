/*
 * Declares the equip messages as field tables: each entry gives a C++ type, a field name and the
 * wire type as text, and the two types have to agree. CommandCodeEquip holds more codes than there
 * are classes here, because equipWeaponEquip.h takes 1056 to 1063 and 1072 from it. A new class
 * needs a code in that list and a line in the class list of equip.cpp.
 */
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

// Messages of the game.net.equip package.
namespace kv::net::messages {

// Command codes of the game.net.equip module.
KV_COMMAND_CODES(CommandCodeEquip, "game.net.equip", (WEAPON_CHECK_NOTIFY, 1025), (USE_WEAPON_REQUEST, 1027),
                 (USE_WEAPON_NOTIFY, 1028), (UPGRADE_WEAPON_REQUEST, 1032), (UPGRADE_WEAPON_ANSWER, 1033),
                 (UPGRADE_WEAPON_SLOT_REQUEST, 1040), (UPGRADE_WEAPON_SLOT_ANSWER, 1041),
                 (ASSEMBLE_WEAPON_EQUIP_REQUEST, 1056), (ASSEMBLE_WEAPON_EQUIP_ANSWER, 1057),
                 (REFRESH_ROB_FRAGMENT_LIST_REQUEST, 1058), (ROB_FRAGMENT_LIST_CHECK_NOTIFY, 1059),
                 (BUY_ROB_FRAGMENT_COUNT_REQUEST, 1060), (ROB_FRAGMENT_REQUEST, 1061),
                 (ROB_FRAGMENT_INFO_CHECK_NOTIFY, 1063), (USE_WEAPON_EQUIP_REQUEST, 1064),
                 (USE_WEAPON_EQUIP_ANSWER, 1065), (ROB_TIMES_CHECK_NOTIFY, 1072), (TAKE_OFF_EQUIP_REQUEST, 1074),
                 (EQUIPMENT_UP_RANK_REQUEST, 1075), (MERCENARY_EQUIPMENT_VIEW_REQUEST, 1076),
                 (MERCENARY_EQUIPMENT_CHECK_NOTIFY, 1078));

// The two lists differ in kind: hasWeaponList holds full records, useWeapon only strings.
KV_MESSAGE_CLASS(WeaponCheckNotify, "game.net.equip.WeaponCheckNotify", CommandCodeEquip::WEAPON_CHECK_NOTIFY,
                 (std::vector<std::shared_ptr<WeaponInfo>>, hasWeaponList, "array(game.equip.WeaponInfo)"),
                 (std::vector<std::string>, useWeapon, "array(string)"));

// weaponSlotIndex is unsigned, so -1 cannot stand for "no slot"; it would turn into 4294967295,
// far beyond a ubyte.
KV_MESSAGE_CLASS(UseWeaponRequest, "game.net.equip.UseWeaponRequest", CommandCodeEquip::USE_WEAPON_REQUEST,
                 (std::string, useWeaponId, "string"), (std::uint32_t, weaponSlotIndex, "ubyte"));

// Carries a list of ids where UseWeaponRequest names a single one, so a handler must not assume
// one entry.
KV_MESSAGE_CLASS(UseWeaponNotify, "game.net.equip.UseWeaponNotify", CommandCodeEquip::USE_WEAPON_NOTIFY,
                 (std::vector<std::string>, equipedWeaponIds, "array(string)"), (bool, isEquip, "boolean"),
                 (std::uint32_t, weaponSlotIndex, "ubyte"));

KV_MESSAGE_CLASS(UpgradeWeaponRequest, "game.net.equip.UpgradeWeaponRequest", CommandCodeEquip::UPGRADE_WEAPON_REQUEST,
                 (std::string, weaponId, "string"));

// Repeats weaponId, so the weapon is known without keeping the request. weaponLevel is a signed
// 16-bit value on the wire, though its member is wider.
KV_MESSAGE_CLASS(UpgradeWeaponAnswer, "game.net.equip.UpgradeWeaponAnswer", CommandCodeEquip::UPGRADE_WEAPON_ANSWER,
                 (std::string, weaponId, "string"), (bool, isDone, "boolean"), (std::int32_t, weaponLevel, "short"));

KV_MESSAGE_CLASS(UpgradeWeaponSlotRequest, "game.net.equip.UpgradeWeaponSlotRequest",
                 CommandCodeEquip::UPGRADE_WEAPON_SLOT_REQUEST, (std::uint32_t, slotIndex, "ubyte"));

// Brings a map of slot levels and not the slotIndex of the request. The key type appears only in
// the wire text; the template argument covers the values.
KV_MESSAGE_CLASS(UpgradeWeaponSlotAnswer, "game.net.equip.UpgradeWeaponSlotAnswer",
                 CommandCodeEquip::UPGRADE_WEAPON_SLOT_ANSWER,
                 (KeyedMap<std::uint32_t>, slotLevels, "map(ubyte,ubyte)"), (bool, isUpgrade, "boolean"));

KV_MESSAGE_CLASS(UseWeaponEquipRequest, "game.net.equip.UseWeaponEquipRequest",
                 CommandCodeEquip::USE_WEAPON_EQUIP_REQUEST, (std::string, weaponEquipId, "string"));

// Has no success flag, unlike UpgradeWeaponAnswer; the record is all a handler gets.
KV_MESSAGE_CLASS(UseWeaponEquipAnswer, "game.net.equip.UseWeaponEquipAnswer", CommandCodeEquip::USE_WEAPON_EQUIP_ANSWER,
                 (std::shared_ptr<WeaponInfo>, weaponInfo, "game.equip.WeaponInfo"));

// Names a kind, not an item id. The package has no answer class for it.
KV_MESSAGE_CLASS(TakeOffEquipRequest, "game.net.equip.TakeOffEquipRequest", CommandCodeEquip::TAKE_OFF_EQUIP_REQUEST,
                 (std::uint32_t, equipKind, "ubyte"));

// ownerId and ownerType are declared just as in AssembleItemRequest, the trailing 2 included.
KV_MESSAGE_CLASS(EquipmentUpRankRequest, "game.net.equip.EquipmentUpRankRequest",
                 CommandCodeEquip::EQUIPMENT_UP_RANK_REQUEST, (std::string, ownerId, "string"),
                 (std::uint32_t, ownerType, "ubyte", 2));

KV_MESSAGE_CLASS(MercenaryEquipmentViewRequest, "game.net.equip.MercenaryEquipmentViewRequest",
                 CommandCodeEquip::MERCENARY_EQUIPMENT_VIEW_REQUEST, (std::string, mercenaryId, "string"));

// Its code is 1078 while the view request has 1076, so a reply code cannot be computed as request
// plus one. The message has no mercenaryId of its own beside the list.
KV_MESSAGE_CLASS(MercenaryEquipmentCheckNotify, "game.net.equip.MercenaryEquipmentCheckNotify",
                 CommandCodeEquip::MERCENARY_EQUIPMENT_CHECK_NOTIFY,
                 (std::vector<std::shared_ptr<MercEquipmentInfo>>, mercEquipments,
                  "array(game.equip.MercEquipmentInfo)"));

// Every message class of the package, for a feature that decodes them all.
const std::vector<CommandClass>& equipMessageClasses();
void registerEquipMessages(CommandSet& commands);

} // namespace kv::net::messages
