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
struct CommandCodeSoul {
    static constexpr std::int32_t SOUL_CHECK_NOTIFY = 5377;
    static constexpr std::int32_t SOUL_STAR_UP_REQUEST = 5378;
    static constexpr std::int32_t SOUL_STAR_UP_ANSWER = 5379;
    static constexpr std::int32_t SOUL_LEVEL_UP_NOTIFY = 5380;
    static constexpr std::int32_t SOUL_EQUIP_CHECK_NOTIFY = 5382;
    static constexpr std::int32_t SOUL_EQUIP_GET_REQUEST = 5383;
    static constexpr std::int32_t SOUL_EQUIP_GET_ANWSER = 5384;
    static constexpr std::int32_t SOUL_EQUIP_USE_REQUEST = 5385;
    static constexpr std::int32_t SOUL_EQUIP_ADD_FRAGMENT_REQUEST = 5392;
    static constexpr std::int32_t SOUL_EQUIP_FRAGMENT_ADDED_NOTIFY = 5393;

    static constexpr std::array<CommandCodeEntry, 10> entries()
    {
        return {{
            {"SOUL_CHECK_NOTIFY", SOUL_CHECK_NOTIFY},
            {"SOUL_STAR_UP_REQUEST", SOUL_STAR_UP_REQUEST},
            {"SOUL_STAR_UP_ANSWER", SOUL_STAR_UP_ANSWER},
            {"SOUL_LEVEL_UP_NOTIFY", SOUL_LEVEL_UP_NOTIFY},
            {"SOUL_EQUIP_CHECK_NOTIFY", SOUL_EQUIP_CHECK_NOTIFY},
            {"SOUL_EQUIP_GET_REQUEST", SOUL_EQUIP_GET_REQUEST},
            {"SOUL_EQUIP_GET_ANWSER", SOUL_EQUIP_GET_ANWSER},
            {"SOUL_EQUIP_USE_REQUEST", SOUL_EQUIP_USE_REQUEST},
            {"SOUL_EQUIP_ADD_FRAGMENT_REQUEST", SOUL_EQUIP_ADD_FRAGMENT_REQUEST},
            {"SOUL_EQUIP_FRAGMENT_ADDED_NOTIFY", SOUL_EQUIP_FRAGMENT_ADDED_NOTIFY},
        }};
    }
};

class SoulCheckNotify : public DIYCommand {
public:
    std::int32_t soulLevel = 0;
    std::int32_t starLevel = 0;
    std::int32_t soulExp = 0;
    std::string usedSoulEquipCode;
    KV_MESSAGE(SoulCheckNotify, "game.net.soul.SoulCheckNotify", CommandCodeSoul::SOUL_CHECK_NOTIFY,
               KV_FIELD(soulLevel, "short"), KV_FIELD(starLevel, "byte"), KV_FIELD(soulExp, "int"),
               KV_FIELD(usedSoulEquipCode, "string"))
    KV_ANCHOR(SoulCheckNotify)
};

class SoulStarUpRequest : public DIYCommand {
public:
    std::string useItemCode;
    std::uint32_t useItemCount = 0;
    KV_MESSAGE(SoulStarUpRequest, "game.net.soul.SoulStarUpRequest", CommandCodeSoul::SOUL_STAR_UP_REQUEST,
               KV_FIELD(useItemCode, "string"), KV_FIELD(useItemCount, "ubyte"))
    KV_ANCHOR(SoulStarUpRequest)
};

class SoulStarUpAnswer : public DIYCommand {
public:
    std::uint32_t upType = 0;
    std::int32_t addExp = 0;
    KV_MESSAGE(SoulStarUpAnswer, "game.net.soul.SoulStarUpAnswer", CommandCodeSoul::SOUL_STAR_UP_ANSWER,
               KV_FIELD(upType, "ubyte"), KV_FIELD(addExp, "int"))
    KV_ANCHOR(SoulStarUpAnswer)
};

class SoulLevelUpNotify : public DIYCommand {
public:
    std::int32_t soulLevel = 0;
    KV_MESSAGE(SoulLevelUpNotify, "game.net.soul.SoulLevelUpNotify", CommandCodeSoul::SOUL_LEVEL_UP_NOTIFY,
               KV_FIELD(soulLevel, "short"))
    KV_ANCHOR(SoulLevelUpNotify)
};

class SoulEquipCheckNotify : public DIYCommand {
public:
    std::vector<std::shared_ptr<SoulEquipInfo>> soulEquips;
    KV_MESSAGE(SoulEquipCheckNotify, "game.net.soul.SoulEquipCheckNotify", CommandCodeSoul::SOUL_EQUIP_CHECK_NOTIFY,
               KV_FIELD(soulEquips, "array(game.soul.SoulEquipInfo)"))
    KV_ANCHOR(SoulEquipCheckNotify)
};

class SoulEquipGetRequest : public DIYCommand {
public:
    std::string soulEquipCode;
    KV_MESSAGE(SoulEquipGetRequest, "game.net.soul.SoulEquipGetRequest", CommandCodeSoul::SOUL_EQUIP_GET_REQUEST,
               KV_FIELD(soulEquipCode, "string"))
    KV_ANCHOR(SoulEquipGetRequest)
};

class SoulEquipGetAnswer : public DIYCommand {
public:
    bool isDone = false;
    std::string soulEquipCode;
    KV_MESSAGE(SoulEquipGetAnswer, "game.net.soul.SoulEquipGetAnswer", CommandCodeSoul::SOUL_EQUIP_GET_ANWSER,
               KV_FIELD(isDone, "boolean"), KV_FIELD(soulEquipCode, "string"))
    KV_ANCHOR(SoulEquipGetAnswer)
};

class SoulEquipUseRequest : public DIYCommand {
public:
    std::string soulEquipCode;
    KV_MESSAGE(SoulEquipUseRequest, "game.net.soul.SoulEquipUseRequest", CommandCodeSoul::SOUL_EQUIP_USE_REQUEST,
               KV_FIELD(soulEquipCode, "string"))
    KV_ANCHOR(SoulEquipUseRequest)
};

class SoulEquipFragmentAddedNotify : public DIYCommand {
public:
    std::string soulEquipCode;
    std::int32_t fragmentCount = 0;
    KV_MESSAGE(SoulEquipFragmentAddedNotify, "game.net.soul.SoulEquipFragmentAddedNotify",
               CommandCodeSoul::SOUL_EQUIP_FRAGMENT_ADDED_NOTIFY, KV_FIELD(soulEquipCode, "string"),
               KV_FIELD(fragmentCount, "short"))
    KV_ANCHOR(SoulEquipFragmentAddedNotify)
};

// Every message class of the package, for a feature that decodes them all.
const std::vector<CommandClass>& soulMessageClasses();
void registerSoulMessages(CommandSet& commands);

} // namespace kv::net::messages
