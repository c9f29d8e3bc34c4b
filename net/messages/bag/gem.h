#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "net/DIYCommand.h"
#include "net/messages/Anchor.h"
#include "net/messages/CommandCodeEntry.h"

// Messages of the game.net.gem package.
namespace kv::net::messages {

// Command codes of the game.net.gem module.
KV_COMMAND_CODES(CommandCodeGem, "game.net.gem", (BUY_GEM_REQUEST, 4112), (BUY_GEM_ANSWER, 4113));

KV_MESSAGE_CLASS(BuyGemRequest, "game.net.gem.BuyGemRequest", CommandCodeGem::BUY_GEM_REQUEST,
                 (std::uint32_t, buyType, "ubyte"), (std::uint32_t, buyTimes, "ubyte"), (bool, isFree, "boolean"));

KV_MESSAGE_CLASS(BuyGemAnswer, "game.net.gem.BuyGemAnswer", CommandCodeGem::BUY_GEM_ANSWER,
                 (std::uint32_t, usedFreeTimes, "ubyte"), (std::int32_t, drawedTimes, "int"),
                 (std::int32_t, drawedGemTimes, "int"), (std::int32_t, nextFreeTime, "int"),
                 (std::int32_t, nextGemFreeTime, "int"), (std::vector<std::string>, receiveItemCodes, "array(string)"));

// Every message class of the package, for a feature that decodes them all.
const std::vector<CommandClass>& gemMessageClasses();
void registerGemMessages(CommandSet& commands);

} // namespace kv::net::messages
