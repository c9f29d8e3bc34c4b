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

// Messages of the game.net.GM package.
namespace kv::net::messages {

// Command codes of the game.net.GM module.
struct CommandCodeGM {
    static constexpr std::int32_t GM_COMMAND_REQUEST = 3840;
    static constexpr std::int32_t GM_COMMAND_ANSWER = 3841;

    static constexpr std::array<CommandCodeEntry, 2> entries()
    {
        return {{
            {"GM_COMMAND_REQUEST", GM_COMMAND_REQUEST},
            {"GM_COMMAND_ANSWER", GM_COMMAND_ANSWER},
        }};
    }
};

class GM_CommandRequest : public DIYCommand {
public:
    std::string cmdLine;
    KV_MESSAGE(GM_CommandRequest, "game.net.GM.GM_CommandRequest", CommandCodeGM::GM_COMMAND_REQUEST,
               KV_FIELD(cmdLine, "string"))
    KV_ANCHOR(GM_CommandRequest)
};

class GM_CommandAnswer : public DIYCommand {
public:
    std::string result;
    KV_MESSAGE(GM_CommandAnswer, "game.net.GM.GM_CommandAnswer", CommandCodeGM::GM_COMMAND_ANSWER,
               KV_FIELD(result, "string"))
    KV_ANCHOR(GM_CommandAnswer)
};

// Every message class of the package, for a feature that decodes them all.
const std::vector<CommandClass>& GMMessageClasses();
void registerGMMessages(CommandSet& commands);

} // namespace kv::net::messages
