/*
 * Declares the battle bonus messages: a times notification and two pairs of request and answer.
 * Their command codes, 529 to 533, belong to CommandCodeBattle in battle.h, so a new message here
 * needs its code added there.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "net/DIYCommand.h"
#include "net/messages/Anchor.h"
#include "net/messages/hero/battle.h"

// Messages of the game.net.battle.battleBonus package.
namespace kv::net::messages {

KV_MESSAGE_CLASS(BattleBonusTimesCheckNotify, "game.net.battle.battleBonus.BattleBonusTimesCheckNotify",
                 CommandCodeBattle::BATTLE_BONUS_TIMES_CHECK_NOTIFY, (std::uint32_t, times, "ubyte"));

// Has no fields; the command code alone is the whole request.
KV_MESSAGE_CLASS(ViewBattleBonusReq, "game.net.battle.battleBonus.ViewBattleBonusReq",
                 CommandCodeBattle::VIEW_BATTLE_BONUS_REQ);

KV_MESSAGE_CLASS(ViewBattleBonusAnw, "game.net.battle.battleBonus.ViewBattleBonusAnw",
                 CommandCodeBattle::VIEW_BATTLE_BONUS_ANW, (std::string, bonusSN, "string"),
                 (std::vector<std::string>, items, "array(string)"), (bool, isFixBonus, "boolean"));

KV_MESSAGE_CLASS(GetBattleBonusReq, "game.net.battle.battleBonus.GetBattleBonusReq",
                 CommandCodeBattle::GET_BATTLE_BONUS_REQ, (bool, again, "boolean"));

// Repeats the request's again flag, so a receiver can read it from the answer without remembering
// what was sent.
KV_MESSAGE_CLASS(GetBattleBonusAnw, "game.net.battle.battleBonus.GetBattleBonusAnw",
                 CommandCodeBattle::GET_BATTLE_BONUS_ANW, (bool, again, "boolean"),
                 (std::vector<std::string>, items, "array(string)"), (std::uint32_t, itemIndex, "ubyte"));

// Every message class of the package, for a feature that decodes them all.
const std::vector<CommandClass>& battleBattleBonusMessageClasses();
void registerBattleBattleBonusMessages(CommandSet& commands);

} // namespace kv::net::messages
