#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "net/DIYCommand.h"
#include "net/messages/Anchor.h"
#include "net/messages/CommandCodeEntry.h"

// Messages of the game.net.loginBonus package.
namespace kv::net::messages {

// Command codes of the game.net.loginBonus module.
KV_COMMAND_CODES(CommandCodeLoginBonus, "game.net.loginBonus", (LOGIN_BONUS_GET_NOTIFY, 4352),
                 (LOGIN_BONUS_GET_REQUEST, 4353));

KV_MESSAGE_CLASS(LoginBonusGetNotify, "game.net.loginBonus.LoginBonusGetNotify",
                 CommandCodeLoginBonus::LOGIN_BONUS_GET_NOTIFY, (std::uint32_t, loginDays, "ubyte"),
                 (std::vector<std::uint32_t>, loginGetDays, "array(ubyte)"));

KV_MESSAGE_CLASS(LoginBonusGetRequest, "game.net.loginBonus.LoginBonusGetRequest",
                 CommandCodeLoginBonus::LOGIN_BONUS_GET_REQUEST, (std::uint32_t, getDays, "ubyte"));

// Every message class of the package, for a feature that decodes them all.
const std::vector<CommandClass>& loginBonusMessageClasses();
void registerLoginBonusMessages(CommandSet& commands);

} // namespace kv::net::messages
