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

// Messages of the game.net.expedition package.
namespace kv::net::messages {

// Command codes of the game.net.expedition module.
KV_COMMAND_CODES(CommandCodePlayerExpe, "game.net.expedition", (EXPEDITION_BUY_TIMES_REQUEST, 8960),
                 (EXPEDITION_CHALLENGE_REQUEST, 8961), (EXPEDITION_CHALLENGE_ANAWER, 8962),
                 (EXPEDITION_CHECK_NOTIFY, 8964), (EXPEDITION_GET_AWARD_REQUEST, 8966),
                 (EXPEDITION_GET_AWARD_ANAWER, 8967), (EXPEDITION_RESET_REQUEST, 8968), (EXPEDITION_RESET_ANSWER, 8969),
                 (TARGET_PLATER_INFO_CHECK_NOTIFY, 8976));

KV_MESSAGE_CLASS(ExpeditionChallengeRequest, "game.net.expedition.ExpeditionChallengeRequest",
                 CommandCodePlayerExpe::EXPEDITION_CHALLENGE_REQUEST, (std::uint32_t, expeMapIndex, "ushort"));

KV_MESSAGE_CLASS(ExpeditionChallengeAnswer, "game.net.expedition.ExpeditionChallengeAnswer",
                 CommandCodePlayerExpe::EXPEDITION_CHALLENGE_ANAWER, (std::uint32_t, expeMapIndex, "ushort"),
                 (bool, isWin, "boolean"), (bool, isAllDie, "boolean"));

KV_MESSAGE_CLASS(ExpeditionCheckNotify, "game.net.expedition.ExpeditionCheckNotify",
                 CommandCodePlayerExpe::EXPEDITION_CHECK_NOTIFY, (std::uint32_t, passMaxIndex, "ushort"),
                 (std::uint32_t, awardMaxIndex, "ushort"), (KeyedMap<double>, mercHpInfo, "map(ushort,float)"),
                 (KeyedMap<double>, targetMercHpInfo, "map(ushort,float)"));

KV_MESSAGE_CLASS(ExpeditionGetAwardRequest, "game.net.expedition.ExpeditionGetAwardRequest",
                 CommandCodePlayerExpe::EXPEDITION_GET_AWARD_REQUEST, (std::uint32_t, expeMapIndex, "ushort"));

KV_MESSAGE_CLASS(ExpeditionGetAwardAnswer, "game.net.expedition.ExpeditionGetAwardAnswer",
                 CommandCodePlayerExpe::EXPEDITION_GET_AWARD_ANAWER, (std::uint32_t, expeMapIndex, "ushort"),
                 (KeyedMap<std::uint32_t>, awardInfo, "map(string,ushort)"));

KV_MESSAGE_CLASS(ExpeditionBuyTimesRequest, "game.net.expedition.ExpeditionBuyTimesRequest",
                 CommandCodePlayerExpe::EXPEDITION_BUY_TIMES_REQUEST);

KV_MESSAGE_CLASS(ExpeditionResetRequest, "game.net.expedition.ExpeditionResetRequest",
                 CommandCodePlayerExpe::EXPEDITION_RESET_REQUEST);

KV_MESSAGE_CLASS(ExpeditionResetAnswer, "game.net.expedition.ExpeditionResetAnswer",
                 CommandCodePlayerExpe::EXPEDITION_RESET_ANSWER, (bool, isSuccess, "boolean"));

KV_MESSAGE_CLASS(TargetPlayerInfoCheckNotify, "game.net.expedition.TargetPlayerInfoCheckNotify",
                 CommandCodePlayerExpe::TARGET_PLATER_INFO_CHECK_NOTIFY,
                 (KeyedMap<std::shared_ptr<TargetPlayerInfo>>, targetPlayerInfos,
                  "map(ushort,game.expedition.TargetPlayerInfo)"));

// Every message class of the package, for a feature that decodes them all.
const std::vector<CommandClass>& expeditionMessageClasses();
void registerExpeditionMessages(CommandSet& commands);

} // namespace kv::net::messages
