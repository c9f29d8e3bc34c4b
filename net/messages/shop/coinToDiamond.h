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
struct CommandCodeCoinToDiamond {
    static constexpr std::int32_t COIN_TO_GOLD_REQUEST = 1312;
    static constexpr std::int32_t COIN_TO_GOLD_ANSWER = 1313;

    static constexpr std::array<CommandCodeEntry, 2> entries()
    {
        return {{
            {"COIN_TO_GOLD_REQUEST", COIN_TO_GOLD_REQUEST},
            {"COIN_TO_GOLD_ANSWER", COIN_TO_GOLD_ANSWER},
        }};
    }
};

class CoinToDiamondRequest : public DIYCommand {
public:
    std::uint32_t times = 0;
    KV_MESSAGE(CoinToDiamondRequest, "game.net.coinToDiamond.CoinToDiamondRequest",
               CommandCodeCoinToDiamond::COIN_TO_GOLD_REQUEST, KV_FIELD(times, "ubyte"))
    KV_ANCHOR(CoinToDiamondRequest)
};

class CoinToGoldAnswer : public DIYCommand {
public:
    std::vector<double> critMul;
    KV_MESSAGE(CoinToGoldAnswer, "game.net.coinToDiamond.CoinToGoldAnswer",
               CommandCodeCoinToDiamond::COIN_TO_GOLD_ANSWER, KV_FIELD(critMul, "array(float)"))
    KV_ANCHOR(CoinToGoldAnswer)
};

// Every message class of the package, for a feature that decodes them all.
const std::vector<CommandClass>& coinToDiamondMessageClasses();
void registerCoinToDiamondMessages(CommandSet& commands);

} // namespace kv::net::messages
