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

// Messages of the game.net.login package.
namespace kv::net::messages {

// Command codes of the game.net.login module.
KV_COMMAND_CODES(CommandCodeLogin, "game.net.login", (ACCOUNT_WELCOME_NOTIFY, 16), (ACCOUNT_LOGIN_REQ, 17),
                 (ACCOUNT_LOGIN_ANSWER, 18), (ACCOUNT_LOGOUT_REQ, 19), (ACCOUNT_LOGOUT_ANSWER, 20),
                 (ACCOUNT_RELOGOUT_REQ, 21), (ACCOUNT_RELOGOUT_ANSWER, 22), (CREATE_ACCOUNT_REQUEST, 23),
                 (CREATE_ACCOUNT_ANSWER, 24), (CREATE_ROLE_REQUEST, 32), (CREATE_ROLE_ANSWER, 33));

KV_MESSAGE_CLASS(WelcomeNotify, "game.net.login.WelcomeNotify", CommandCodeLogin::ACCOUNT_WELCOME_NOTIFY,
                 (std::string, key, "string"));

class LoginRequest : public DIYCommand {
    KV_MESSAGE(LoginRequest, "game.net.login.LoginRequest", CommandCodeLogin::ACCOUNT_LOGIN_REQ,
               (std::string, user, "string"), (std::string, password, "string"), (std::string, serverId, "string"),
               (std::string, sessionId, "string"), (std::string, clientVersion, "string"),
               (std::string, platId, "string"), (std::string, deviceId, "string"),
               (std::int32_t, ssKey, "short", SsKey::draw()))
    KV_DIGEST_KEY(LoginRequest)
    KV_ANCHOR(LoginRequest)
};

KV_MESSAGE_CLASS(LoginAnswer, "game.net.login.LoginAnswer", CommandCodeLogin::ACCOUNT_LOGIN_ANSWER,
                 (std::string, sessionId, "string"), (bool, hasRole, "boolean"), (std::string, serverVersion, "string"),
                 (std::string, failureReason, "string"));

class ReLoginRequest : public DIYCommand {
    KV_MESSAGE(ReLoginRequest, "game.net.login.ReLoginRequest", CommandCodeLogin::ACCOUNT_RELOGOUT_REQ,
               (std::string, user, "string"), (std::string, password, "string"), (std::string, serverId, "string"),
               (std::string, sessionId, "string"), (std::int32_t, ssKey, "short", SsKey::draw()))
    KV_DIGEST_KEY(LoginRequest)
    KV_ANCHOR(ReLoginRequest)
};

KV_MESSAGE_CLASS(ReLoginAnswer, "game.net.login.ReLoginAnswer", CommandCodeLogin::ACCOUNT_RELOGOUT_ANSWER,
                 (std::uint32_t, result, "ubyte"));

KV_MESSAGE_CLASS(CreateAccountAnswer, "game.net.login.CreateAccountAnswer", CommandCodeLogin::CREATE_ACCOUNT_ANSWER,
                 (bool, isSucceed, "boolean"));

KV_MESSAGE_CLASS(CreateRoleRequest, "game.net.login.CreateRoleRequest", CommandCodeLogin::CREATE_ROLE_REQUEST,
                 (std::string, name, "string"), (std::uint32_t, sex, "ubyte"), (std::string, serverId, "string"));

KV_MESSAGE_CLASS(CreateRoleAnswer, "game.net.login.CreateRoleAnswer", CommandCodeLogin::CREATE_ROLE_ANSWER,
                 (std::uint32_t, result, "ubyte"));

// Every message class of the package, for a feature that decodes them all.
const std::vector<CommandClass>& loginMessageClasses();
void registerLoginMessages(CommandSet& commands);

// The login exchange's classes, as the game client takes them.
GameClientLoginClasses gameClientLoginClasses();

} // namespace kv::net::messages
