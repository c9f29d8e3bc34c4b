#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "net/DIYCommand.h"
#include "net/KeyedMap.h"
#include "net/messages/Anchor.h"
#include "net/messages/CommandCodeEntry.h"

// Messages of the game.net.mail package.
namespace kv::net::messages {

// Command codes of the game.net.mail module.
KV_COMMAND_CODES(CommandCodeMail, "game.net.mail", (PLAYER_MAIL_NOTIFY, 8448), (PLAYER_MAIL_VIEW_REQUEST, 8449),
                 (PLAYER_MAIL_VIEW_ANSWER, 8450), (PLAYER_MAIL_FETCH_REQUEST, 8451), (PLAYER_MAIL_FETCH_ANSWER, 8452),
                 (PLAYER_MAIL_REMOVE_REQUEST, 8453), (PLAYER_MAIL_REMOVE_ANSWER, 8454));

// One mail; travels only inside PlayerMailNotify.
class MailInfo : public DIYObject {
    KV_RECORD(MailInfo, "game.net.mail.MailInfo", (std::string, mailId, "string"), (std::uint32_t, fromType, "ubyte"),
              (std::uint32_t, type, "ubyte"), (std::int32_t, sendTime, "int"), (std::string, sendRole, "string"),
              (std::string, receiveRole, "string"), (std::string, title, "string"), (std::string, content, "string"),
              (std::string, showItemCode, "string"), (KeyedMap<std::uint32_t>, items, "map(string,ubyte)"),
              (std::int32_t, gold, "int"), (std::int32_t, money, "int"), (std::int32_t, exp, "int"),
              (std::int32_t, integral, "int"), (std::int32_t, expireTime, "int"), (bool, isRead, "boolean"),
              (std::string, sendRoleName, "string"), (std::string, receiveRoleName, "string"))
    KV_ANCHOR(MailInfo)
};

KV_MESSAGE_CLASS(PlayerMailNotify, "game.net.mail.PlayerMailNotify", CommandCodeMail::PLAYER_MAIL_NOTIFY,
                 (bool, isCheckAll, "boolean"),
                 (std::vector<std::shared_ptr<MailInfo>>, mails, "array(game.net.mail.MailInfo)"));

KV_MESSAGE_CLASS(PlayerMailViewRequest, "game.net.mail.PlayerMailViewRequest",
                 CommandCodeMail::PLAYER_MAIL_VIEW_REQUEST, (std::string, mailId, "string"));

KV_MESSAGE_CLASS(PlayerMailViewAnswer, "game.net.mail.PlayerMailViewAnswer", CommandCodeMail::PLAYER_MAIL_VIEW_ANSWER,
                 (std::string, mailId, "string"));

KV_MESSAGE_CLASS(PlayerMailFetchRequest, "game.net.mail.PlayerMailFetchRequest",
                 CommandCodeMail::PLAYER_MAIL_FETCH_REQUEST, (std::string, mailId, "string"));

KV_MESSAGE_CLASS(PlayerMailFetchAnswer, "game.net.mail.PlayerMailFetchAnswer",
                 CommandCodeMail::PLAYER_MAIL_FETCH_ANSWER, (std::string, mailId, "string"));

KV_MESSAGE_CLASS(PlayerMailRemoveRequest, "game.net.mail.PlayerMailRemoveRequest",
                 CommandCodeMail::PLAYER_MAIL_REMOVE_REQUEST, (std::string, mailId, "string"),
                 (bool, isAutoRemove, "boolean"));

KV_MESSAGE_CLASS(PlayerMailRemoveAnswer, "game.net.mail.PlayerMailRemoveAnswer",
                 CommandCodeMail::PLAYER_MAIL_REMOVE_ANSWER, (std::string, mailId, "string"));

// Every message class of the package, for a feature that decodes them all.
const std::vector<CommandClass>& mailMessageClasses();
void registerMailMessages(CommandSet& commands);

} // namespace kv::net::messages
