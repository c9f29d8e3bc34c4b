#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "net/DIYCommand.h"
#include "net/messages/Anchor.h"
#include "net/messages/CommandCodeEntry.h"

namespace kv::net {
class CommandSet;
struct CommandClass;
} // namespace kv::net

// Messages of the game.net.loginBonus package.
namespace kv::net::messages {

// Command codes of the game.net.loginBonus module.
struct CommandCodeLoginBonus {
    static constexpr std::int32_t LOGIN_BONUS_GET_NOTIFY = 4352;
    static constexpr std::int32_t LOGIN_BONUS_GET_REQUEST = 4353;

    static constexpr std::array<CommandCodeEntry, 2> entries()
    {
        return {{
            {"LOGIN_BONUS_GET_NOTIFY", LOGIN_BONUS_GET_NOTIFY},
            {"LOGIN_BONUS_GET_REQUEST", LOGIN_BONUS_GET_REQUEST},
        }};
    }
};

class LoginBonusGetNotify : public DIYCommand {
public:
    std::uint32_t loginDays = 0;
    std::vector<std::uint32_t> loginGetDays;
    KV_MESSAGE(LoginBonusGetNotify, "game.net.loginBonus.LoginBonusGetNotify",
               CommandCodeLoginBonus::LOGIN_BONUS_GET_NOTIFY, KV_FIELD(loginDays, "ubyte"),
               KV_FIELD(loginGetDays, "array(ubyte)"))
    KV_ANCHOR(LoginBonusGetNotify)
};

class LoginBonusGetRequest : public DIYCommand {
public:
    std::uint32_t getDays = 0;
    KV_MESSAGE(LoginBonusGetRequest, "game.net.loginBonus.LoginBonusGetRequest",
               CommandCodeLoginBonus::LOGIN_BONUS_GET_REQUEST, KV_FIELD(getDays, "ubyte"))
    KV_ANCHOR(LoginBonusGetRequest)
};

// Every message class of the package, for a feature that decodes them all.
const std::vector<CommandClass>& loginBonusMessageClasses();
void registerLoginBonusMessages(CommandSet& commands);

} // namespace kv::net::messages
