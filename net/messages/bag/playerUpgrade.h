#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "net/DIYCommand.h"
#include "net/KeyedMap.h"
#include "net/messages/Anchor.h"
#include "net/messages/login/player.h"

namespace kv::net {
class CommandSet;
struct CommandClass;
} // namespace kv::net

// Messages of the game.net.player.upgrade package.
namespace kv::net::messages {

class PlayerEquipUpgradeRequest : public DIYCommand {
public:
    std::string itemId;
    std::string ownerId;
    std::uint32_t ownerType = 2;
    std::vector<std::string> items;
    KeyedMap<std::uint32_t> itemCodes;
    KV_MESSAGE(PlayerEquipUpgradeRequest, "game.net.player.upgrade.PlayerEquipUpgradeRequest",
               CommandCodePlayer::PLAYER_EQUIP_UPGRADE_REQUEST, KV_FIELD(itemId, "string"), KV_FIELD(ownerId, "string"),
               KV_FIELD(ownerType, "ubyte"), KV_FIELD(items, "array(string)"), KV_FIELD(itemCodes, "map(string,ubyte)"))
    KV_ANCHOR(PlayerEquipUpgradeRequest)
};

class PlayerSkillUpgradeRequest : public DIYCommand {
public:
    std::string skillCode;
    KeyedMap<std::uint32_t> items;
    KV_MESSAGE(PlayerSkillUpgradeRequest, "game.net.player.upgrade.PlayerSkillUpgradeRequest",
               CommandCodePlayer::PLAYER_SKILL_UPGRADE_REQUEST, KV_FIELD(skillCode, "string"),
               KV_FIELD(items, "map(string,ubyte)"))
    KV_ANCHOR(PlayerSkillUpgradeRequest)
};

// Every message class of the package, for a feature that decodes them all.
const std::vector<CommandClass>& playerUpgradeMessageClasses();
void registerPlayerUpgradeMessages(CommandSet& commands);

} // namespace kv::net::messages
