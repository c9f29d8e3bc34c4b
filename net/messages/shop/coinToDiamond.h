#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "net/DIYCommand.h"
#include "net/messages/Anchor.h"
#include "net/messages/CommandCodeEntry.h"

namespace kv::net {
class CommandSet;
struct CommandClass;
} // namespace kv::net

// Messages of the game.net.coinToDiamond package.
namespace kv::net::messages {

// Command codes of the game.net.coinToDiamond module.
KV_COMMAND_CODES(CommandCodeCoinToDiamond, "game.net.coinToDiamond", (COIN_TO_GOLD_REQUEST, 1312),
                 (COIN_TO_GOLD_ANSWER, 1313));

class CoinToDiamondRequest : public DIYCommand {
    KV_MESSAGE(CoinToDiamondRequest, "game.net.coinToDiamond.CoinToDiamondRequest",
               CommandCodeCoinToDiamond::COIN_TO_GOLD_REQUEST, (std::uint32_t, times, "ubyte"))
    KV_ANCHOR(CoinToDiamondRequest)
};

class CoinToGoldAnswer : public DIYCommand {
    KV_MESSAGE(CoinToGoldAnswer, "game.net.coinToDiamond.CoinToGoldAnswer",
               CommandCodeCoinToDiamond::COIN_TO_GOLD_ANSWER, (std::vector<double>, critMul, "array(float)"))
    KV_ANCHOR(CoinToGoldAnswer)
};

// Every message class of the package, for a feature that decodes them all.
const std::vector<CommandClass>& coinToDiamondMessageClasses();
void registerCoinToDiamondMessages(CommandSet& commands);

} // namespace kv::net::messages
