#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "net/DIYCommand.h"
#include "net/messages/Anchor.h"
#include "net/messages/CommandCodeEntry.h"

// Messages of the game.net.coinToDiamond package.
namespace kv::net::messages {

// Command codes of the game.net.coinToDiamond module.
KV_COMMAND_CODES(CommandCodeCoinToDiamond, "game.net.coinToDiamond", (COIN_TO_GOLD_REQUEST, 1312),
                 (COIN_TO_GOLD_ANSWER, 1313));

KV_MESSAGE_CLASS(CoinToDiamondRequest, "game.net.coinToDiamond.CoinToDiamondRequest",
                 CommandCodeCoinToDiamond::COIN_TO_GOLD_REQUEST, (std::uint32_t, times, "ubyte"));

KV_MESSAGE_CLASS(CoinToGoldAnswer, "game.net.coinToDiamond.CoinToGoldAnswer",
                 CommandCodeCoinToDiamond::COIN_TO_GOLD_ANSWER, (std::vector<double>, critMul, "array(float)"));

// Every message class of the package, for a feature that decodes them all.
const std::vector<CommandClass>& coinToDiamondMessageClasses();
void registerCoinToDiamondMessages(CommandSet& commands);

} // namespace kv::net::messages
