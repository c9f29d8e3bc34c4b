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

// Messages of the game.net.player.msg package.
namespace kv::net::messages {

// Command codes of the game.net.player.msg module.
namespace playerMsg {
struct CommandCodeMessage {
    static constexpr std::int32_t PLAYER_SEND_MSG_REQUEST = 6145;
    static constexpr std::int32_t PLAYER_RECEIVE_MSG_NOTIFY = 6146;

    static constexpr std::array<CommandCodeEntry, 2> entries()
    {
        return {{
            {"PLAYER_SEND_MSG_REQUEST", PLAYER_SEND_MSG_REQUEST},
            {"PLAYER_RECEIVE_MSG_NOTIFY", PLAYER_RECEIVE_MSG_NOTIFY},
        }};
    }
};
} // namespace playerMsg

class PlayerSendMsgRequest : public DIYCommand {
public:
    std::int32_t scope = 0;
    std::string content;
    std::string toRoleName;
    KV_MESSAGE(PlayerSendMsgRequest, "game.net.player.msg.PlayerSendMsgRequest",
               playerMsg::CommandCodeMessage::PLAYER_SEND_MSG_REQUEST, KV_FIELD(scope, "byte"),
               KV_FIELD(content, "string"), KV_FIELD(toRoleName, "string"))
    KV_DIGEST_KEY(PlayerSendMsgRequest)
    KV_ANCHOR(PlayerSendMsgRequest)
};

class PlayerReceiveMsgNotify : public DIYCommand {
public:
    std::string fromName;
    std::uint32_t fromUserType = 0;
    std::string fromTime;
    std::int32_t scope = 0;
    std::string content;
    std::uint32_t vipLv = 0;
    KV_MESSAGE(PlayerReceiveMsgNotify, "game.net.player.msg.PlayerReceiveMsgNotify",
               playerMsg::CommandCodeMessage::PLAYER_RECEIVE_MSG_NOTIFY, KV_FIELD(fromName, "string"),
               KV_FIELD(fromUserType, "ubyte"), KV_FIELD(fromTime, "string"), KV_FIELD(scope, "byte"),
               KV_FIELD(content, "string"), KV_FIELD(vipLv, "ubyte"))
    KV_ANCHOR(PlayerReceiveMsgNotify)
};

// Every message class of the package, for a feature that decodes them all.
const std::vector<CommandClass>& playerMsgMessageClasses();
void registerPlayerMsgMessages(CommandSet& commands);

} // namespace kv::net::messages
