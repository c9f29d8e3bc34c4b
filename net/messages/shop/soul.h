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

namespace kv::net {
class CommandSet;
struct CommandClass;
} // namespace kv::net

// Messages of the game.net.soul package.
namespace kv::net::messages {

// Command codes of the game.net.soul module.
KV_COMMAND_CODES(CommandCodeSoul, "game.net.soul", (SOUL_CHECK_NOTIFY, 5377), (SOUL_STAR_UP_REQUEST, 5378),
                 (SOUL_STAR_UP_ANSWER, 5379), (SOUL_LEVEL_UP_NOTIFY, 5380), (SOUL_EQUIP_CHECK_NOTIFY, 5382),
                 (SOUL_EQUIP_GET_REQUEST, 5383), (SOUL_EQUIP_GET_ANWSER, 5384), (SOUL_EQUIP_USE_REQUEST, 5385),
                 (SOUL_EQUIP_ADD_FRAGMENT_REQUEST, 5392), (SOUL_EQUIP_FRAGMENT_ADDED_NOTIFY, 5393));

class SoulCheckNotify : public DIYCommand {
    KV_MESSAGE(SoulCheckNotify, "game.net.soul.SoulCheckNotify", CommandCodeSoul::SOUL_CHECK_NOTIFY,
               (std::int32_t, soulLevel, "short"), (std::int32_t, starLevel, "byte"), (std::int32_t, soulExp, "int"),
               (std::string, usedSoulEquipCode, "string"))
    KV_ANCHOR(SoulCheckNotify)
};

class SoulStarUpRequest : public DIYCommand {
    KV_MESSAGE(SoulStarUpRequest, "game.net.soul.SoulStarUpRequest", CommandCodeSoul::SOUL_STAR_UP_REQUEST,
               (std::string, useItemCode, "string"), (std::uint32_t, useItemCount, "ubyte"))
    KV_ANCHOR(SoulStarUpRequest)
};

class SoulStarUpAnswer : public DIYCommand {
    KV_MESSAGE(SoulStarUpAnswer, "game.net.soul.SoulStarUpAnswer", CommandCodeSoul::SOUL_STAR_UP_ANSWER,
               (std::uint32_t, upType, "ubyte"), (std::int32_t, addExp, "int"))
    KV_ANCHOR(SoulStarUpAnswer)
};

class SoulLevelUpNotify : public DIYCommand {
    KV_MESSAGE(SoulLevelUpNotify, "game.net.soul.SoulLevelUpNotify", CommandCodeSoul::SOUL_LEVEL_UP_NOTIFY,
               (std::int32_t, soulLevel, "short"))
    KV_ANCHOR(SoulLevelUpNotify)
};

class SoulEquipCheckNotify : public DIYCommand {
    KV_MESSAGE(SoulEquipCheckNotify, "game.net.soul.SoulEquipCheckNotify", CommandCodeSoul::SOUL_EQUIP_CHECK_NOTIFY,
               (std::vector<std::shared_ptr<SoulEquipInfo>>, soulEquips, "array(game.soul.SoulEquipInfo)"))
    KV_ANCHOR(SoulEquipCheckNotify)
};

class SoulEquipGetRequest : public DIYCommand {
    KV_MESSAGE(SoulEquipGetRequest, "game.net.soul.SoulEquipGetRequest", CommandCodeSoul::SOUL_EQUIP_GET_REQUEST,
               (std::string, soulEquipCode, "string"))
    KV_ANCHOR(SoulEquipGetRequest)
};

class SoulEquipGetAnswer : public DIYCommand {
    KV_MESSAGE(SoulEquipGetAnswer, "game.net.soul.SoulEquipGetAnswer", CommandCodeSoul::SOUL_EQUIP_GET_ANWSER,
               (bool, isDone, "boolean"), (std::string, soulEquipCode, "string"))
    KV_ANCHOR(SoulEquipGetAnswer)
};

class SoulEquipUseRequest : public DIYCommand {
    KV_MESSAGE(SoulEquipUseRequest, "game.net.soul.SoulEquipUseRequest", CommandCodeSoul::SOUL_EQUIP_USE_REQUEST,
               (std::string, soulEquipCode, "string"))
    KV_ANCHOR(SoulEquipUseRequest)
};

class SoulEquipFragmentAddedNotify : public DIYCommand {
    KV_MESSAGE(SoulEquipFragmentAddedNotify, "game.net.soul.SoulEquipFragmentAddedNotify",
               CommandCodeSoul::SOUL_EQUIP_FRAGMENT_ADDED_NOTIFY, (std::string, soulEquipCode, "string"),
               (std::int32_t, fragmentCount, "short"))
    KV_ANCHOR(SoulEquipFragmentAddedNotify)
};

// Every message class of the package, for a feature that decodes them all.
const std::vector<CommandClass>& soulMessageClasses();
void registerSoulMessages(CommandSet& commands);

} // namespace kv::net::messages
