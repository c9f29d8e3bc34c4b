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

// Messages of the game.net.vipCharge package.
namespace kv::net::messages {

// Command codes of the game.net.vipCharge module.
struct CommandCodePlayerVipCharge {
    static constexpr std::int32_t VIP_GIFT_FETCH_REQUEST = 1314;

    static constexpr std::array<CommandCodeEntry, 1> entries()
    {
        return {{
            {"VIP_GIFT_FETCH_REQUEST", VIP_GIFT_FETCH_REQUEST},
        }};
    }
};

class PlayerVipChargeRequest : public DIYCommand {
public:
    std::uint32_t vipLevel = 0;
    KV_MESSAGE(PlayerVipChargeRequest, "game.net.vipCharge.PlayerVipChargeRequest",
               CommandCodePlayerVipCharge::VIP_GIFT_FETCH_REQUEST, KV_FIELD(vipLevel, "ubyte"))
    KV_ANCHOR(PlayerVipChargeRequest)
};

// Every message class of the package, for a feature that decodes them all.
const std::vector<CommandClass>& vipChargeMessageClasses();
void registerVipChargeMessages(CommandSet& commands);

} // namespace kv::net::messages
