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

namespace kv::net {
class CommandSet;
struct CommandClass;
} // namespace kv::net

// Messages of the game.net.mail package.
namespace kv::net::messages {

// Command codes of the game.net.mail module.
struct CommandCodeMail {
    static constexpr std::int32_t PLAYER_MAIL_NOTIFY = 8448;
    static constexpr std::int32_t PLAYER_MAIL_VIEW_REQUEST = 8449;
    static constexpr std::int32_t PLAYER_MAIL_VIEW_ANSWER = 8450;
    static constexpr std::int32_t PLAYER_MAIL_FETCH_REQUEST = 8451;
    static constexpr std::int32_t PLAYER_MAIL_FETCH_ANSWER = 8452;
    static constexpr std::int32_t PLAYER_MAIL_REMOVE_REQUEST = 8453;
    static constexpr std::int32_t PLAYER_MAIL_REMOVE_ANSWER = 8454;

    static constexpr std::array<CommandCodeEntry, 7> entries()
    {
        return {{
            {"PLAYER_MAIL_NOTIFY", PLAYER_MAIL_NOTIFY},
            {"PLAYER_MAIL_VIEW_REQUEST", PLAYER_MAIL_VIEW_REQUEST},
            {"PLAYER_MAIL_VIEW_ANSWER", PLAYER_MAIL_VIEW_ANSWER},
            {"PLAYER_MAIL_FETCH_REQUEST", PLAYER_MAIL_FETCH_REQUEST},
            {"PLAYER_MAIL_FETCH_ANSWER", PLAYER_MAIL_FETCH_ANSWER},
            {"PLAYER_MAIL_REMOVE_REQUEST", PLAYER_MAIL_REMOVE_REQUEST},
            {"PLAYER_MAIL_REMOVE_ANSWER", PLAYER_MAIL_REMOVE_ANSWER},
        }};
    }
};

// One mail; travels only inside PlayerMailNotify.
class MailInfo : public DIYObject {
public:
    std::string mailId;
    std::uint32_t fromType = 0;
    std::uint32_t type = 0;
    std::int32_t sendTime = 0;
    std::string sendRole;
    std::string receiveRole;
    std::string title;
    std::string content;
    std::string showItemCode;
    KeyedMap<std::uint32_t> items;
    std::int32_t gold = 0;
    std::int32_t money = 0;
    std::int32_t exp = 0;
    std::int32_t integral = 0;
    std::int32_t expireTime = 0;
    bool isRead = false;
    std::string sendRoleName;
    std::string receiveRoleName;
    KV_RECORD(MailInfo, "game.net.mail.MailInfo", KV_FIELD(mailId, "string"), KV_FIELD(fromType, "ubyte"),
              KV_FIELD(type, "ubyte"), KV_FIELD(sendTime, "int"), KV_FIELD(sendRole, "string"),
              KV_FIELD(receiveRole, "string"), KV_FIELD(title, "string"), KV_FIELD(content, "string"),
              KV_FIELD(showItemCode, "string"), KV_FIELD(items, "map(string,ubyte)"), KV_FIELD(gold, "int"),
              KV_FIELD(money, "int"), KV_FIELD(exp, "int"), KV_FIELD(integral, "int"), KV_FIELD(expireTime, "int"),
              KV_FIELD(isRead, "boolean"), KV_FIELD(sendRoleName, "string"), KV_FIELD(receiveRoleName, "string"))
    KV_ANCHOR(MailInfo)
};

class PlayerMailNotify : public DIYCommand {
public:
    bool isCheckAll = false;
    std::vector<std::shared_ptr<MailInfo>> mails;
    KV_MESSAGE(PlayerMailNotify, "game.net.mail.PlayerMailNotify", CommandCodeMail::PLAYER_MAIL_NOTIFY,
               KV_FIELD(isCheckAll, "boolean"), KV_FIELD(mails, "array(game.net.mail.MailInfo)"))
    KV_ANCHOR(PlayerMailNotify)
};

class PlayerMailViewRequest : public DIYCommand {
public:
    std::string mailId;
    KV_MESSAGE(PlayerMailViewRequest, "game.net.mail.PlayerMailViewRequest", CommandCodeMail::PLAYER_MAIL_VIEW_REQUEST,
               KV_FIELD(mailId, "string"))
    KV_ANCHOR(PlayerMailViewRequest)
};

class PlayerMailViewAnswer : public DIYCommand {
public:
    std::string mailId;
    KV_MESSAGE(PlayerMailViewAnswer, "game.net.mail.PlayerMailViewAnswer", CommandCodeMail::PLAYER_MAIL_VIEW_ANSWER,
               KV_FIELD(mailId, "string"))
    KV_ANCHOR(PlayerMailViewAnswer)
};

class PlayerMailFetchRequest : public DIYCommand {
public:
    std::string mailId;
    KV_MESSAGE(PlayerMailFetchRequest, "game.net.mail.PlayerMailFetchRequest",
               CommandCodeMail::PLAYER_MAIL_FETCH_REQUEST, KV_FIELD(mailId, "string"))
    KV_ANCHOR(PlayerMailFetchRequest)
};

class PlayerMailFetchAnswer : public DIYCommand {
public:
    std::string mailId;
    KV_MESSAGE(PlayerMailFetchAnswer, "game.net.mail.PlayerMailFetchAnswer", CommandCodeMail::PLAYER_MAIL_FETCH_ANSWER,
               KV_FIELD(mailId, "string"))
    KV_ANCHOR(PlayerMailFetchAnswer)
};

class PlayerMailRemoveRequest : public DIYCommand {
public:
    std::string mailId;
    bool isAutoRemove = false;
    KV_MESSAGE(PlayerMailRemoveRequest, "game.net.mail.PlayerMailRemoveRequest",
               CommandCodeMail::PLAYER_MAIL_REMOVE_REQUEST, KV_FIELD(mailId, "string"),
               KV_FIELD(isAutoRemove, "boolean"))
    KV_ANCHOR(PlayerMailRemoveRequest)
};

class PlayerMailRemoveAnswer : public DIYCommand {
public:
    std::string mailId;
    KV_MESSAGE(PlayerMailRemoveAnswer, "game.net.mail.PlayerMailRemoveAnswer",
               CommandCodeMail::PLAYER_MAIL_REMOVE_ANSWER, KV_FIELD(mailId, "string"))
    KV_ANCHOR(PlayerMailRemoveAnswer)
};

// Every message class of the package, for a feature that decodes them all.
const std::vector<CommandClass>& mailMessageClasses();
void registerMailMessages(CommandSet& commands);

} // namespace kv::net::messages
