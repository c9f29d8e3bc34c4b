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

// Messages of the game.net.msg package.
namespace kv::net::messages {

// Command codes of the game.net.msg module.
namespace msg {
struct CommandCodeMessage {
    static constexpr std::int32_t PLAYER_RECEIVE_SYS_PROMPT_NOTIFY = 6144;
    static constexpr std::int32_t SYSTEM_DEVELOP_MSG_NOTIFY = 6297;

    static constexpr std::array<CommandCodeEntry, 2> entries()
    {
        return {{
            {"PLAYER_RECEIVE_SYS_PROMPT_NOTIFY", PLAYER_RECEIVE_SYS_PROMPT_NOTIFY},
            {"SYSTEM_DEVELOP_MSG_NOTIFY", SYSTEM_DEVELOP_MSG_NOTIFY},
        }};
    }
};
} // namespace msg

class PlayerReceiveSysPromptNotify : public DIYCommand {
public:
    std::int32_t promptIndex = 0;
    KV_MESSAGE(PlayerReceiveSysPromptNotify, "game.net.msg.PlayerReceiveSysPromptNotify",
               msg::CommandCodeMessage::PLAYER_RECEIVE_SYS_PROMPT_NOTIFY, KV_FIELD(promptIndex, "short"))
    KV_ANCHOR(PlayerReceiveSysPromptNotify)
};

class SystemDevelopMsgNotify : public DIYCommand {
public:
    std::string content;
    KV_MESSAGE(SystemDevelopMsgNotify, "game.net.msg.SystemDevelopMsgNotify",
               msg::CommandCodeMessage::SYSTEM_DEVELOP_MSG_NOTIFY, KV_FIELD(content, "string"))
    KV_ANCHOR(SystemDevelopMsgNotify)
};

// Every message class of the package, for a feature that decodes them all.
const std::vector<CommandClass>& msgMessageClasses();
void registerMsgMessages(CommandSet& commands);

} // namespace kv::net::messages
