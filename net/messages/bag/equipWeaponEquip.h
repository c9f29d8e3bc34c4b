/*
 * Declares the weaponEquip messages, which have a package path of their own but no code class:
 * their codes come from CommandCodeEquip, hence the include of bag/equip.h. Changing a code there
 * changes these messages too. Requests and notifies are separate classes, tied together by no
 * shared id field.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "net/DIYCommand.h"
#include "net/messages/Anchor.h"
#include "net/messages/bag/equip.h"
#include "net/messages/records/equip.h"
#include "net/messages/records/remotePlayer.h"

// Messages of the game.net.equip.weaponEquip package.
namespace kv::net::messages {

KV_MESSAGE_CLASS(AssembleWeaponEquipRequest, "game.net.equip.weaponEquip.AssembleWeaponEquipRequest",
                 CommandCodeEquip::ASSEMBLE_WEAPON_EQUIP_REQUEST, (std::string, assembleItemCode, "string"));

// Returns the assembleItemCode and no success flag, unlike AssembleItemAnswer with its
// isSucceeded.
KV_MESSAGE_CLASS(AssembleWeaponEquipAnswer, "game.net.equip.weaponEquip.AssembleWeaponEquipAnswer",
                 CommandCodeEquip::ASSEMBLE_WEAPON_EQUIP_ANSWER, (std::string, assembleItemCode, "string"));

// Declared without fields, so the command code is the whole content.
KV_MESSAGE_CLASS(RefreshRobFragmentListRequest, "game.net.equip.weaponEquip.RefreshRobFragmentListRequest",
                 CommandCodeEquip::REFRESH_ROB_FRAGMENT_LIST_REQUEST);

// The record type belongs to game.remotePlayer, which is why records/remotePlayer.h is included.
KV_MESSAGE_CLASS(RobFragmentListCheckNotify, "game.net.equip.weaponEquip.RobFragmentListCheckNotify",
                 CommandCodeEquip::ROB_FRAGMENT_LIST_CHECK_NOTIFY,
                 (std::vector<std::shared_ptr<RemotePlayerInfo>>, robList,
                  "array(game.remotePlayer.RemotePlayerInfo)"));

// No field holds an amount, so a sender cannot choose how many to buy.
KV_MESSAGE_CLASS(BuyRobFragmentCountRequest, "game.net.equip.weaponEquip.BuyRobFragmentCountRequest",
                 CommandCodeEquip::BUY_ROB_FRAGMENT_COUNT_REQUEST);

// The package has no class named as its answer; code 1062 is unused in CommandCodeEquip.
KV_MESSAGE_CLASS(RobFragmentRequest, "game.net.equip.weaponEquip.RobFragmentRequest",
                 CommandCodeEquip::ROB_FRAGMENT_REQUEST, (std::string, robPlayerId, "string"),
                 (std::string, robItemCode, "string"));

// protecteTime is unsigned, so subtracting a larger number from it wraps instead of going
// negative.
KV_MESSAGE_CLASS(RobFragmentInfoCheckNotify, "game.net.equip.weaponEquip.RobFragmentInfoCheckNotify",
                 CommandCodeEquip::ROB_FRAGMENT_INFO_CHECK_NOTIFY,
                 (std::vector<std::shared_ptr<RobWeaponFragmentInfo>>, robInfo,
                  "array(game.equip.RobWeaponFragmentInfo)"),
                 (std::uint32_t, protecteTime, "uint"));

KV_MESSAGE_CLASS(RobTimesCheckNotify, "game.net.equip.weaponEquip.RobTimesCheckNotify",
                 CommandCodeEquip::ROB_TIMES_CHECK_NOTIFY, (std::int32_t, robTimes, "int"));

// Every message class of the package, for a feature that decodes them all.
const std::vector<CommandClass>& equipWeaponEquipMessageClasses();
void registerEquipWeaponEquipMessages(CommandSet& commands);

} // namespace kv::net::messages
