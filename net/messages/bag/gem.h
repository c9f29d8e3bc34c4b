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

// Messages of the game.net.gem package.
namespace kv::net::messages {

// Command codes of the game.net.gem module.
struct CommandCodeGem {
    static constexpr std::int32_t BUY_GEM_REQUEST = 4112;
    static constexpr std::int32_t BUY_GEM_ANSWER = 4113;

    static constexpr std::array<CommandCodeEntry, 2> entries()
    {
        return {{
            {"BUY_GEM_REQUEST", BUY_GEM_REQUEST},
            {"BUY_GEM_ANSWER", BUY_GEM_ANSWER},
        }};
    }
};

class BuyGemRequest : public DIYCommand {
public:
    std::uint32_t buyType = 0;
    std::uint32_t buyTimes = 0;
    bool isFree = false;
    KV_MESSAGE(BuyGemRequest, "game.net.gem.BuyGemRequest", CommandCodeGem::BUY_GEM_REQUEST, KV_FIELD(buyType, "ubyte"),
               KV_FIELD(buyTimes, "ubyte"), KV_FIELD(isFree, "boolean"))
    KV_ANCHOR(BuyGemRequest)
};

class BuyGemAnswer : public DIYCommand {
public:
    std::uint32_t usedFreeTimes = 0;
    std::int32_t drawedTimes = 0;
    std::int32_t drawedGemTimes = 0;
    std::int32_t nextFreeTime = 0;
    std::int32_t nextGemFreeTime = 0;
    std::vector<std::string> receiveItemCodes;
    KV_MESSAGE(BuyGemAnswer, "game.net.gem.BuyGemAnswer", CommandCodeGem::BUY_GEM_ANSWER,
               KV_FIELD(usedFreeTimes, "ubyte"), KV_FIELD(drawedTimes, "int"), KV_FIELD(drawedGemTimes, "int"),
               KV_FIELD(nextFreeTime, "int"), KV_FIELD(nextGemFreeTime, "int"),
               KV_FIELD(receiveItemCodes, "array(string)"))
    KV_ANCHOR(BuyGemAnswer)
};

// Every message class of the package, for a feature that decodes them all.
const std::vector<CommandClass>& gemMessageClasses();
void registerGemMessages(CommandSet& commands);

} // namespace kv::net::messages
