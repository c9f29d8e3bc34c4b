#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "net/DIYCommand.h"
#include "net/messages/Anchor.h"
#include "net/messages/CommandCodeEntry.h"

// Messages of the game.net.player.msg package.
namespace kv::net::messages {

// Command codes of the game.net.player.msg module.
namespace playerMsg {
KV_COMMAND_CODES(CommandCodeMessage, "game.net.player.msg", (PLAYER_SEND_MSG_REQUEST, 6145),
                 (PLAYER_RECEIVE_MSG_NOTIFY, 6146));
} // namespace playerMsg

class PlayerSendMsgRequest : public DIYCommand {
    KV_MESSAGE(PlayerSendMsgRequest, "game.net.player.msg.PlayerSendMsgRequest",
               playerMsg::CommandCodeMessage::PLAYER_SEND_MSG_REQUEST, (std::int32_t, scope, "byte"),
               (std::string, content, "string"), (std::string, toRoleName, "string"))
    KV_DIGEST_KEY(PlayerSendMsgRequest)
    KV_ANCHOR(PlayerSendMsgRequest)
};

KV_MESSAGE_CLASS(PlayerReceiveMsgNotify, "game.net.player.msg.PlayerReceiveMsgNotify",
                 playerMsg::CommandCodeMessage::PLAYER_RECEIVE_MSG_NOTIFY, (std::string, fromName, "string"),
                 (std::uint32_t, fromUserType, "ubyte"), (std::string, fromTime, "string"),
                 (std::int32_t, scope, "byte"), (std::string, content, "string"), (std::uint32_t, vipLv, "ubyte"));

// Every message class of the package, for a feature that decodes them all.
const std::vector<CommandClass>& playerMsgMessageClasses();
void registerPlayerMsgMessages(CommandSet& commands);

} // namespace kv::net::messages
