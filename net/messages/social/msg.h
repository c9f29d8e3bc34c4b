#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "net/DIYCommand.h"
#include "net/messages/Anchor.h"
#include "net/messages/CommandCodeEntry.h"

// Messages of the game.net.msg package.
namespace kv::net::messages {

// Command codes of the game.net.msg module.
namespace msg {
KV_COMMAND_CODES(CommandCodeMessage, "game.net.msg", (PLAYER_RECEIVE_SYS_PROMPT_NOTIFY, 6144),
                 (SYSTEM_DEVELOP_MSG_NOTIFY, 6297));
} // namespace msg

KV_MESSAGE_CLASS(PlayerReceiveSysPromptNotify, "game.net.msg.PlayerReceiveSysPromptNotify",
                 msg::CommandCodeMessage::PLAYER_RECEIVE_SYS_PROMPT_NOTIFY, (std::int32_t, promptIndex, "short"));

KV_MESSAGE_CLASS(SystemDevelopMsgNotify, "game.net.msg.SystemDevelopMsgNotify",
                 msg::CommandCodeMessage::SYSTEM_DEVELOP_MSG_NOTIFY, (std::string, content, "string"));

// Every message class of the package, for a feature that decodes them all.
const std::vector<CommandClass>& msgMessageClasses();
void registerMsgMessages(CommandSet& commands);

} // namespace kv::net::messages
