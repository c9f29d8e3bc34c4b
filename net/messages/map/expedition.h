#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "net/DIYCommand.h"
#include "net/KeyedMap.h"
#include "net/messages/Anchor.h"
#include "net/messages/CommandCodeEntry.h"
#include "net/messages/records/expedition.h"

namespace kv::net {
class CommandSet;
struct CommandClass;
} // namespace kv::net

// Messages of the game.net.expedition package.
namespace kv::net::messages {

// Command codes of the game.net.expedition module.
struct CommandCodePlayerExpe {
    static constexpr std::int32_t EXPEDITION_BUY_TIMES_REQUEST = 8960;
    static constexpr std::int32_t EXPEDITION_CHALLENGE_REQUEST = 8961;
    static constexpr std::int32_t EXPEDITION_CHALLENGE_ANAWER = 8962;
    static constexpr std::int32_t EXPEDITION_CHECK_NOTIFY = 8964;
    static constexpr std::int32_t EXPEDITION_GET_AWARD_REQUEST = 8966;
    static constexpr std::int32_t EXPEDITION_GET_AWARD_ANAWER = 8967;
    static constexpr std::int32_t EXPEDITION_RESET_REQUEST = 8968;
    static constexpr std::int32_t EXPEDITION_RESET_ANSWER = 8969;
    static constexpr std::int32_t TARGET_PLATER_INFO_CHECK_NOTIFY = 8976;

    static constexpr std::array<CommandCodeEntry, 9> entries()
    {
        return {{
            {"EXPEDITION_BUY_TIMES_REQUEST", EXPEDITION_BUY_TIMES_REQUEST},
            {"EXPEDITION_CHALLENGE_REQUEST", EXPEDITION_CHALLENGE_REQUEST},
            {"EXPEDITION_CHALLENGE_ANAWER", EXPEDITION_CHALLENGE_ANAWER},
            {"EXPEDITION_CHECK_NOTIFY", EXPEDITION_CHECK_NOTIFY},
            {"EXPEDITION_GET_AWARD_REQUEST", EXPEDITION_GET_AWARD_REQUEST},
            {"EXPEDITION_GET_AWARD_ANAWER", EXPEDITION_GET_AWARD_ANAWER},
            {"EXPEDITION_RESET_REQUEST", EXPEDITION_RESET_REQUEST},
            {"EXPEDITION_RESET_ANSWER", EXPEDITION_RESET_ANSWER},
            {"TARGET_PLATER_INFO_CHECK_NOTIFY", TARGET_PLATER_INFO_CHECK_NOTIFY},
        }};
    }
};

class ExpeditionChallengeRequest : public DIYCommand {
public:
    std::uint32_t expeMapIndex = 0;
    KV_MESSAGE(ExpeditionChallengeRequest, "game.net.expedition.ExpeditionChallengeRequest",
               CommandCodePlayerExpe::EXPEDITION_CHALLENGE_REQUEST, KV_FIELD(expeMapIndex, "ushort"))
    KV_ANCHOR(ExpeditionChallengeRequest)
};

class ExpeditionChallengeAnswer : public DIYCommand {
public:
    std::uint32_t expeMapIndex = 0;
    bool isWin = false;
    bool isAllDie = false;
    KV_MESSAGE(ExpeditionChallengeAnswer, "game.net.expedition.ExpeditionChallengeAnswer",
               CommandCodePlayerExpe::EXPEDITION_CHALLENGE_ANAWER, KV_FIELD(expeMapIndex, "ushort"),
               KV_FIELD(isWin, "boolean"), KV_FIELD(isAllDie, "boolean"))
    KV_ANCHOR(ExpeditionChallengeAnswer)
};

class ExpeditionCheckNotify : public DIYCommand {
public:
    std::uint32_t passMaxIndex = 0;
    std::uint32_t awardMaxIndex = 0;
    KeyedMap<double> mercHpInfo;
    KeyedMap<double> targetMercHpInfo;
    KV_MESSAGE(ExpeditionCheckNotify, "game.net.expedition.ExpeditionCheckNotify",
               CommandCodePlayerExpe::EXPEDITION_CHECK_NOTIFY, KV_FIELD(passMaxIndex, "ushort"),
               KV_FIELD(awardMaxIndex, "ushort"), KV_FIELD(mercHpInfo, "map(ushort,float)"),
               KV_FIELD(targetMercHpInfo, "map(ushort,float)"))
    KV_ANCHOR(ExpeditionCheckNotify)
};

class ExpeditionGetAwardRequest : public DIYCommand {
public:
    std::uint32_t expeMapIndex = 0;
    KV_MESSAGE(ExpeditionGetAwardRequest, "game.net.expedition.ExpeditionGetAwardRequest",
               CommandCodePlayerExpe::EXPEDITION_GET_AWARD_REQUEST, KV_FIELD(expeMapIndex, "ushort"))
    KV_ANCHOR(ExpeditionGetAwardRequest)
};

class ExpeditionGetAwardAnswer : public DIYCommand {
public:
    std::uint32_t expeMapIndex = 0;
    KeyedMap<std::uint32_t> awardInfo;
    KV_MESSAGE(ExpeditionGetAwardAnswer, "game.net.expedition.ExpeditionGetAwardAnswer",
               CommandCodePlayerExpe::EXPEDITION_GET_AWARD_ANAWER, KV_FIELD(expeMapIndex, "ushort"),
               KV_FIELD(awardInfo, "map(string,ushort)"))
    KV_ANCHOR(ExpeditionGetAwardAnswer)
};

class ExpeditionResetRequest : public DIYCommand {
public:
    KV_MESSAGE(ExpeditionResetRequest, "game.net.expedition.ExpeditionResetRequest",
               CommandCodePlayerExpe::EXPEDITION_RESET_REQUEST)
    KV_ANCHOR(ExpeditionResetRequest)
};

class ExpeditionResetAnswer : public DIYCommand {
public:
    bool isSuccess = false;
    KV_MESSAGE(ExpeditionResetAnswer, "game.net.expedition.ExpeditionResetAnswer",
               CommandCodePlayerExpe::EXPEDITION_RESET_ANSWER, KV_FIELD(isSuccess, "boolean"))
    KV_ANCHOR(ExpeditionResetAnswer)
};

class TargetPlayerInfoCheckNotify : public DIYCommand {
public:
    KeyedMap<std::shared_ptr<TargetPlayerInfo>> targetPlayerInfos;
    KV_MESSAGE(TargetPlayerInfoCheckNotify, "game.net.expedition.TargetPlayerInfoCheckNotify",
               CommandCodePlayerExpe::TARGET_PLATER_INFO_CHECK_NOTIFY,
               KV_FIELD(targetPlayerInfos, "map(ushort,game.expedition.TargetPlayerInfo)"))
    KV_ANCHOR(TargetPlayerInfoCheckNotify)
};

// Every message class of the package, for a feature that decodes them all.
const std::vector<CommandClass>& expeditionMessageClasses();
void registerExpeditionMessages(CommandSet& commands);

} // namespace kv::net::messages
