#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "net/DIYCommand.h"
#include "net/messages/Anchor.h"
#include "net/messages/CommandCodeEntry.h"

// Messages of the game.net.assemble package.
namespace kv::net::messages {

// Command codes of the game.net.assemble module.
KV_COMMAND_CODES(CommandCodeAssemble, "game.net.assemble", (ASSEMBLE_ITEM_REQUEST, 4864), (ASSEMBLE_ITEM_ANSWER, 4865));

KV_MESSAGE_CLASS(AssembleItemRequest, "game.net.assemble.AssembleItemRequest",
                 CommandCodeAssemble::ASSEMBLE_ITEM_REQUEST, (std::int32_t, assembleRuleIndex, "short"),
                 (std::string, ownerId, "string"), (std::uint32_t, ownerType, "ubyte", 2),
                 (std::vector<std::string>, addedItems, "array(string)"),
                 (std::vector<std::string>, baseItemIds, "array(string)"));

KV_MESSAGE_CLASS(AssembleItemAnswer, "game.net.assemble.AssembleItemAnswer", CommandCodeAssemble::ASSEMBLE_ITEM_ANSWER,
                 (std::int32_t, assembleRuleIndex, "short"), (bool, isSucceeded, "boolean"));

// Every message class of the package, for a feature that decodes them all.
const std::vector<CommandClass>& assembleMessageClasses();
void registerAssembleMessages(CommandSet& commands);

} // namespace kv::net::messages
