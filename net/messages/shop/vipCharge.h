#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "net/DIYCommand.h"
#include "net/messages/Anchor.h"
#include "net/messages/CommandCodeEntry.h"

// Messages of the game.net.vipCharge package.
namespace kv::net::messages {

// Command codes of the game.net.vipCharge module.
KV_COMMAND_CODES(CommandCodePlayerVipCharge, "game.net.vipCharge", (VIP_GIFT_FETCH_REQUEST, 1314));

KV_MESSAGE_CLASS(PlayerVipChargeRequest, "game.net.vipCharge.PlayerVipChargeRequest",
                 CommandCodePlayerVipCharge::VIP_GIFT_FETCH_REQUEST, (std::uint32_t, vipLevel, "ubyte"));

// Every message class of the package, for a feature that decodes them all.
const std::vector<CommandClass>& vipChargeMessageClasses();
void registerVipChargeMessages(CommandSet& commands);

} // namespace kv::net::messages
