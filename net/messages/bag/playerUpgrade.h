/*
 * Declares the package's two upgrade requests as field lists with wire type names, plus the
 * functions that list them and add them to a CommandSet.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "net/DIYCommand.h"
#include "net/KeyedMap.h"
#include "net/messages/Anchor.h"
#include "net/messages/login/player.h"

// Messages of the game.net.player.upgrade package.
namespace kv::net::messages {

KV_MESSAGE_CLASS(PlayerEquipUpgradeRequest, "game.net.player.upgrade.PlayerEquipUpgradeRequest",
                 CommandCodePlayer::PLAYER_EQUIP_UPGRADE_REQUEST, (std::string, itemId, "string"),
                 (std::string, ownerId, "string"), (std::uint32_t, ownerType, "ubyte", 2),
                 (std::vector<std::string>, items, "array(string)"),
                 (KeyedMap<std::uint32_t>, itemCodes, "map(string,ubyte)"));

// Here items is a map from string to ubyte, while the equip request's items is an array of
// strings, so code handling one does not fit the other.
KV_MESSAGE_CLASS(PlayerSkillUpgradeRequest, "game.net.player.upgrade.PlayerSkillUpgradeRequest",
                 CommandCodePlayer::PLAYER_SKILL_UPGRADE_REQUEST, (std::string, skillCode, "string"),
                 (KeyedMap<std::uint32_t>, items, "map(string,ubyte)"));

// Every message class of the package, for a feature that decodes them all.
const std::vector<CommandClass>& playerUpgradeMessageClasses();
void registerPlayerUpgradeMessages(CommandSet& commands);

} // namespace kv::net::messages
