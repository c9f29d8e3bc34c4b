/*
 * Declares the messages for soul level, star level and soul equipment. Requests and answers cover
 * starring up and getting equipment, while notifies report state such as levels and fragment
 * counts. Each class is tied to one code from CommandCodeSoul, and registerSoulMessages adds them
 * to a CommandSet together.
 */
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "net/DIYCommand.h"
#include "net/messages/Anchor.h"
#include "net/messages/CommandCodeEntry.h"
#include "net/messages/records/soul.h"

// Messages of the game.net.soul package.
namespace kv::net::messages {

// Command codes of the game.net.soul module.
KV_COMMAND_CODES(CommandCodeSoul, "game.net.soul", (SOUL_CHECK_NOTIFY, 5377), (SOUL_STAR_UP_REQUEST, 5378),
                 (SOUL_STAR_UP_ANSWER, 5379), (SOUL_LEVEL_UP_NOTIFY, 5380), (SOUL_EQUIP_CHECK_NOTIFY, 5382),
                 (SOUL_EQUIP_GET_REQUEST, 5383), (SOUL_EQUIP_GET_ANWSER, 5384), (SOUL_EQUIP_USE_REQUEST, 5385),
                 (SOUL_EQUIP_ADD_FRAGMENT_REQUEST, 5392), (SOUL_EQUIP_FRAGMENT_ADDED_NOTIFY, 5393));

// The wire types set the ranges: soulLevel as a short ends at 32767 and starLevel as a byte at
// 127, although both members are 32 bits wide.
KV_MESSAGE_CLASS(SoulCheckNotify, "game.net.soul.SoulCheckNotify", CommandCodeSoul::SOUL_CHECK_NOTIFY,
                 (std::int32_t, soulLevel, "short"), (std::int32_t, starLevel, "byte"), (std::int32_t, soulExp, "int"),
                 (std::string, usedSoulEquipCode, "string"));

KV_MESSAGE_CLASS(SoulStarUpRequest, "game.net.soul.SoulStarUpRequest", CommandCodeSoul::SOUL_STAR_UP_REQUEST,
                 (std::string, useItemCode, "string"), (std::uint32_t, useItemCount, "ubyte"));

KV_MESSAGE_CLASS(SoulStarUpAnswer, "game.net.soul.SoulStarUpAnswer", CommandCodeSoul::SOUL_STAR_UP_ANSWER,
                 (std::uint32_t, upType, "ubyte"), (std::int32_t, addExp, "int"));

// Carries the level alone; star level, experience and the equipped code are fields of
// SoulCheckNotify.
KV_MESSAGE_CLASS(SoulLevelUpNotify, "game.net.soul.SoulLevelUpNotify", CommandCodeSoul::SOUL_LEVEL_UP_NOTIFY,
                 (std::int32_t, soulLevel, "short"));

// The element name in the wire type repeats the string given to KV_RECORD in SoulEquipInfo, so
// renaming the record means changing both.
KV_MESSAGE_CLASS(SoulEquipCheckNotify, "game.net.soul.SoulEquipCheckNotify", CommandCodeSoul::SOUL_EQUIP_CHECK_NOTIFY,
                 (std::vector<std::shared_ptr<SoulEquipInfo>>, soulEquips, "array(game.soul.SoulEquipInfo)"));

KV_MESSAGE_CLASS(SoulEquipGetRequest, "game.net.soul.SoulEquipGetRequest", CommandCodeSoul::SOUL_EQUIP_GET_REQUEST,
                 (std::string, soulEquipCode, "string"));

// Returns a code beside isDone, so a receiver can tell which equipment a false result is about.
KV_MESSAGE_CLASS(SoulEquipGetAnswer, "game.net.soul.SoulEquipGetAnswer", CommandCodeSoul::SOUL_EQUIP_GET_ANWSER,
                 (bool, isDone, "boolean"), (std::string, soulEquipCode, "string"));

KV_MESSAGE_CLASS(SoulEquipUseRequest, "game.net.soul.SoulEquipUseRequest", CommandCodeSoul::SOUL_EQUIP_USE_REQUEST,
                 (std::string, soulEquipCode, "string"));

// Shares two fields with SoulEquipInfo but lacks hasSoulEquip, so a handler can update the
// fragment count from it but not learn whether the equipment is held.
KV_MESSAGE_CLASS(SoulEquipFragmentAddedNotify, "game.net.soul.SoulEquipFragmentAddedNotify",
                 CommandCodeSoul::SOUL_EQUIP_FRAGMENT_ADDED_NOTIFY, (std::string, soulEquipCode, "string"),
                 (std::int32_t, fragmentCount, "short"));

// Every message class of the package, for a feature that decodes them all.
const std::vector<CommandClass>& soulMessageClasses();
void registerSoulMessages(CommandSet& commands);

} // namespace kv::net::messages
