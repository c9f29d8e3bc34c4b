/*
 * Declares the lottery traffic: a request and answer for viewing, another pair for getting, and a
 * notify. Each class ties its field table to one command code, and registerLotteryMessages hands
 * the whole set to a CommandSet.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "net/DIYCommand.h"
#include "net/messages/Anchor.h"
#include "net/messages/CommandCodeEntry.h"

// Messages of the game.net.lottery package.
namespace kv::net::messages {

// Command codes of the game.net.lottery module.
KV_COMMAND_CODES(CommandCodeLottery, "game.net.lottery", (VIEW_LOTTERY_REQ, 4097), (VIEW_LOTTERY_ANW, 4098),
                 (GET_LOTTERY_REQ, 4099), (GET_LOTTERY_ANW, 4100), (PUSH_LOTTERY_NOTIFY, 4102));

KV_MESSAGE_CLASS(ViewLotteryReq, "game.net.lottery.ViewLotteryReq", CommandCodeLottery::VIEW_LOTTERY_REQ,
                 (std::uint32_t, viewLotteryIndex, "ubyte"));

// Has the index field of ViewLotteryReq too, so a receiver can match the items to a lottery from
// the message alone.
KV_MESSAGE_CLASS(ViewLotteryAnwer, "game.net.lottery.ViewLotteryAnwer", CommandCodeLottery::VIEW_LOTTERY_ANW,
                 (std::vector<std::string>, baseItems, "array(string)"), (std::string, awardItem2, "string"),
                 (std::string, awardItem3, "string"), (std::uint32_t, viewLotteryIndex, "ubyte"));

KV_MESSAGE_CLASS(GetLotteryReq, "game.net.lottery.GetLotteryReq", CommandCodeLottery::GET_LOTTERY_REQ,
                 (std::uint32_t, getLotteryIndex, "ubyte"));

// Same layout as ViewLotteryAnwer apart from the index name, so the command code, 4100 against
// 4098, tells the two apart.
KV_MESSAGE_CLASS(GetLotteryAnwer, "game.net.lottery.GetLotteryAnwer", CommandCodeLottery::GET_LOTTERY_ANW,
                 (std::vector<std::string>, baseItems, "array(string)"), (std::string, awardItem2, "string"),
                 (std::string, awardItem3, "string"), (std::uint32_t, getLotteryIndex, "ubyte"));

// Carries the awardItems list where the answers carry an index, so a handler can't read a lottery
// index from it.
KV_MESSAGE_CLASS(PushLotteryNotify, "game.net.lottery.PushLotteryNotify", CommandCodeLottery::PUSH_LOTTERY_NOTIFY,
                 (std::vector<std::string>, baseItems, "array(string)"), (std::string, awardItem2, "string"),
                 (std::string, awardItem3, "string"), (std::vector<std::string>, awardItems, "array(string)"));

// Every message class of the package, for a feature that decodes them all.
const std::vector<CommandClass>& lotteryMessageClasses();
void registerLotteryMessages(CommandSet& commands);

} // namespace kv::net::messages
