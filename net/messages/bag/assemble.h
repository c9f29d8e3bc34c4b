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

// Messages of the game.net.assemble package.
namespace kv::net::messages {

// Command codes of the game.net.assemble module.
struct CommandCodeAssemble {
    static constexpr std::int32_t ASSEMBLE_ITEM_REQUEST = 4864;
    static constexpr std::int32_t ASSEMBLE_ITEM_ANSWER = 4865;

    static constexpr std::array<CommandCodeEntry, 2> entries()
    {
        return {{
            {"ASSEMBLE_ITEM_REQUEST", ASSEMBLE_ITEM_REQUEST},
            {"ASSEMBLE_ITEM_ANSWER", ASSEMBLE_ITEM_ANSWER},
        }};
    }
};

class AssembleItemRequest : public DIYCommand {
public:
    std::int32_t assembleRuleIndex = 0;
    std::string ownerId;
    std::uint32_t ownerType = 2;
    std::vector<std::string> addedItems;
    std::vector<std::string> baseItemIds;
    KV_MESSAGE(AssembleItemRequest, "game.net.assemble.AssembleItemRequest", CommandCodeAssemble::ASSEMBLE_ITEM_REQUEST,
               KV_FIELD(assembleRuleIndex, "short"), KV_FIELD(ownerId, "string"), KV_FIELD(ownerType, "ubyte"),
               KV_FIELD(addedItems, "array(string)"), KV_FIELD(baseItemIds, "array(string)"))
    KV_ANCHOR(AssembleItemRequest)
};

class AssembleItemAnswer : public DIYCommand {
public:
    std::int32_t assembleRuleIndex = 0;
    bool isSucceeded = false;
    KV_MESSAGE(AssembleItemAnswer, "game.net.assemble.AssembleItemAnswer", CommandCodeAssemble::ASSEMBLE_ITEM_ANSWER,
               KV_FIELD(assembleRuleIndex, "short"), KV_FIELD(isSucceeded, "boolean"))
    KV_ANCHOR(AssembleItemAnswer)
};

// Every message class of the package, for a feature that decodes them all.
const std::vector<CommandClass>& assembleMessageClasses();
void registerAssembleMessages(CommandSet& commands);

} // namespace kv::net::messages
