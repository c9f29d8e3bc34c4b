#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "net/DIYCommand.h"
#include "net/GameClientHost.h"
#include "net/messages/Anchor.h"
#include "net/messages/CommandCodeEntry.h"
#include "net/messages/SsKey.h"

namespace kv::net {
class CommandSet;
struct CommandClass;
} // namespace kv::net

// Messages of the game.net.login package.
namespace kv::net::messages {

// Command codes of the game.net.login module.
struct CommandCodeLogin {
    static constexpr std::int32_t ACCOUNT_WELCOME_NOTIFY = 16;
    static constexpr std::int32_t ACCOUNT_LOGIN_REQ = 17;
    static constexpr std::int32_t ACCOUNT_LOGIN_ANSWER = 18;
    static constexpr std::int32_t ACCOUNT_LOGOUT_REQ = 19;
    static constexpr std::int32_t ACCOUNT_LOGOUT_ANSWER = 20;
    static constexpr std::int32_t ACCOUNT_RELOGOUT_REQ = 21;
    static constexpr std::int32_t ACCOUNT_RELOGOUT_ANSWER = 22;
    static constexpr std::int32_t CREATE_ACCOUNT_REQUEST = 23;
    static constexpr std::int32_t CREATE_ACCOUNT_ANSWER = 24;
    static constexpr std::int32_t CREATE_ROLE_REQUEST = 32;
    static constexpr std::int32_t CREATE_ROLE_ANSWER = 33;

    static constexpr std::array<CommandCodeEntry, 11> entries()
    {
        return {{
            {"ACCOUNT_WELCOME_NOTIFY", ACCOUNT_WELCOME_NOTIFY},
            {"ACCOUNT_LOGIN_REQ", ACCOUNT_LOGIN_REQ},
            {"ACCOUNT_LOGIN_ANSWER", ACCOUNT_LOGIN_ANSWER},
            {"ACCOUNT_LOGOUT_REQ", ACCOUNT_LOGOUT_REQ},
            {"ACCOUNT_LOGOUT_ANSWER", ACCOUNT_LOGOUT_ANSWER},
            {"ACCOUNT_RELOGOUT_REQ", ACCOUNT_RELOGOUT_REQ},
            {"ACCOUNT_RELOGOUT_ANSWER", ACCOUNT_RELOGOUT_ANSWER},
            {"CREATE_ACCOUNT_REQUEST", CREATE_ACCOUNT_REQUEST},
            {"CREATE_ACCOUNT_ANSWER", CREATE_ACCOUNT_ANSWER},
            {"CREATE_ROLE_REQUEST", CREATE_ROLE_REQUEST},
            {"CREATE_ROLE_ANSWER", CREATE_ROLE_ANSWER},
        }};
    }
};

class WelcomeNotify : public DIYCommand {
public:
    std::string key;
    KV_MESSAGE(WelcomeNotify, "game.net.login.WelcomeNotify", CommandCodeLogin::ACCOUNT_WELCOME_NOTIFY,
               KV_FIELD(key, "string"))
    KV_ANCHOR(WelcomeNotify)
};

class LoginRequest : public DIYCommand {
public:
    std::string user;
    std::string password;
    std::string serverId;
    std::string sessionId;
    std::string clientVersion;
    std::string platId;
    std::string deviceId;
    std::int32_t ssKey = SsKey::draw();
    KV_MESSAGE(LoginRequest, "game.net.login.LoginRequest", CommandCodeLogin::ACCOUNT_LOGIN_REQ,
               KV_FIELD(user, "string"), KV_FIELD(password, "string"), KV_FIELD(serverId, "string"),
               KV_FIELD(sessionId, "string"), KV_FIELD(clientVersion, "string"), KV_FIELD(platId, "string"),
               KV_FIELD(deviceId, "string"), KV_FIELD(ssKey, "short"))
    KV_DIGEST_KEY(LoginRequest)
    KV_ANCHOR(LoginRequest)
};

class LoginAnswer : public DIYCommand {
public:
    std::string sessionId;
    bool hasRole = false;
    std::string serverVersion;
    std::string failureReason;
    KV_MESSAGE(LoginAnswer, "game.net.login.LoginAnswer", CommandCodeLogin::ACCOUNT_LOGIN_ANSWER,
               KV_FIELD(sessionId, "string"), KV_FIELD(hasRole, "boolean"), KV_FIELD(serverVersion, "string"),
               KV_FIELD(failureReason, "string"))
    KV_ANCHOR(LoginAnswer)
};

class ReLoginRequest : public DIYCommand {
public:
    std::string user;
    std::string password;
    std::string serverId;
    std::string sessionId;
    std::int32_t ssKey = SsKey::draw();
    KV_MESSAGE(ReLoginRequest, "game.net.login.ReLoginRequest", CommandCodeLogin::ACCOUNT_RELOGOUT_REQ,
               KV_FIELD(user, "string"), KV_FIELD(password, "string"), KV_FIELD(serverId, "string"),
               KV_FIELD(sessionId, "string"), KV_FIELD(ssKey, "short"))
    KV_DIGEST_KEY(LoginRequest)
    KV_ANCHOR(ReLoginRequest)
};

class ReLoginAnswer : public DIYCommand {
public:
    std::uint32_t result = 0;
    KV_MESSAGE(ReLoginAnswer, "game.net.login.ReLoginAnswer", CommandCodeLogin::ACCOUNT_RELOGOUT_ANSWER,
               KV_FIELD(result, "ubyte"))
    KV_ANCHOR(ReLoginAnswer)
};

class CreateAccountAnswer : public DIYCommand {
public:
    bool isSucceed = false;
    KV_MESSAGE(CreateAccountAnswer, "game.net.login.CreateAccountAnswer", CommandCodeLogin::CREATE_ACCOUNT_ANSWER,
               KV_FIELD(isSucceed, "boolean"))
    KV_ANCHOR(CreateAccountAnswer)
};

class CreateRoleRequest : public DIYCommand {
public:
    std::string name;
    std::uint32_t sex = 0;
    std::string serverId;
    KV_MESSAGE(CreateRoleRequest, "game.net.login.CreateRoleRequest", CommandCodeLogin::CREATE_ROLE_REQUEST,
               KV_FIELD(name, "string"), KV_FIELD(sex, "ubyte"), KV_FIELD(serverId, "string"))
    KV_ANCHOR(CreateRoleRequest)
};

class CreateRoleAnswer : public DIYCommand {
public:
    std::uint32_t result = 0;
    KV_MESSAGE(CreateRoleAnswer, "game.net.login.CreateRoleAnswer", CommandCodeLogin::CREATE_ROLE_ANSWER,
               KV_FIELD(result, "ubyte"))
    KV_ANCHOR(CreateRoleAnswer)
};

// Every message class of the package, for a feature that decodes them all.
const std::vector<CommandClass>& loginMessageClasses();
void registerLoginMessages(CommandSet& commands);

// The login exchange's classes, as the game client takes them.
GameClientLoginClasses gameClientLoginClasses();

} // namespace kv::net::messages
