#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "net/DIYCommand.h"
#include "net/messages/Anchor.h"
#include "net/messages/CommandCodeEntry.h"

namespace kv::net {
class CommandSet;
struct CommandClass;
} // namespace kv::net

// Messages of the game.net.lottery package.
namespace kv::net::messages {

// Command codes of the game.net.lottery module.
struct CommandCodeLottery {
    static constexpr std::int32_t VIEW_LOTTERY_REQ = 4097;
    static constexpr std::int32_t VIEW_LOTTERY_ANW = 4098;
    static constexpr std::int32_t GET_LOTTERY_REQ = 4099;
    static constexpr std::int32_t GET_LOTTERY_ANW = 4100;
    static constexpr std::int32_t PUSH_LOTTERY_NOTIFY = 4102;

    static constexpr std::array<CommandCodeEntry, 5> entries()
    {
        return {{
            {"VIEW_LOTTERY_REQ", VIEW_LOTTERY_REQ},
            {"VIEW_LOTTERY_ANW", VIEW_LOTTERY_ANW},
            {"GET_LOTTERY_REQ", GET_LOTTERY_REQ},
            {"GET_LOTTERY_ANW", GET_LOTTERY_ANW},
            {"PUSH_LOTTERY_NOTIFY", PUSH_LOTTERY_NOTIFY},
        }};
    }
};

class ViewLotteryReq : public DIYCommand {
public:
    std::uint32_t viewLotteryIndex = 0;
    KV_MESSAGE(ViewLotteryReq, "game.net.lottery.ViewLotteryReq", CommandCodeLottery::VIEW_LOTTERY_REQ,
               KV_FIELD(viewLotteryIndex, "ubyte"))
    KV_ANCHOR(ViewLotteryReq)
};

class ViewLotteryAnwer : public DIYCommand {
public:
    std::vector<std::string> baseItems;
    std::string awardItem2;
    std::string awardItem3;
    std::uint32_t viewLotteryIndex = 0;
    KV_MESSAGE(ViewLotteryAnwer, "game.net.lottery.ViewLotteryAnwer", CommandCodeLottery::VIEW_LOTTERY_ANW,
               KV_FIELD(baseItems, "array(string)"), KV_FIELD(awardItem2, "string"), KV_FIELD(awardItem3, "string"),
               KV_FIELD(viewLotteryIndex, "ubyte"))
    KV_ANCHOR(ViewLotteryAnwer)
};

class GetLotteryReq : public DIYCommand {
public:
    std::uint32_t getLotteryIndex = 0;
    KV_MESSAGE(GetLotteryReq, "game.net.lottery.GetLotteryReq", CommandCodeLottery::GET_LOTTERY_REQ,
               KV_FIELD(getLotteryIndex, "ubyte"))
    KV_ANCHOR(GetLotteryReq)
};

class GetLotteryAnwer : public DIYCommand {
public:
    std::vector<std::string> baseItems;
    std::string awardItem2;
    std::string awardItem3;
    std::uint32_t getLotteryIndex = 0;
    KV_MESSAGE(GetLotteryAnwer, "game.net.lottery.GetLotteryAnwer", CommandCodeLottery::GET_LOTTERY_ANW,
               KV_FIELD(baseItems, "array(string)"), KV_FIELD(awardItem2, "string"), KV_FIELD(awardItem3, "string"),
               KV_FIELD(getLotteryIndex, "ubyte"))
    KV_ANCHOR(GetLotteryAnwer)
};

class PushLotteryNotify : public DIYCommand {
public:
    std::vector<std::string> baseItems;
    std::string awardItem2;
    std::string awardItem3;
    std::vector<std::string> awardItems;
    KV_MESSAGE(PushLotteryNotify, "game.net.lottery.PushLotteryNotify", CommandCodeLottery::PUSH_LOTTERY_NOTIFY,
               KV_FIELD(baseItems, "array(string)"), KV_FIELD(awardItem2, "string"), KV_FIELD(awardItem3, "string"),
               KV_FIELD(awardItems, "array(string)"))
    KV_ANCHOR(PushLotteryNotify)
};

// Every message class of the package, for a feature that decodes them all.
const std::vector<CommandClass>& lotteryMessageClasses();
void registerLotteryMessages(CommandSet& commands);

} // namespace kv::net::messages
