#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "net/DIYCommand.h"
#include "net/messages/Anchor.h"
#include "net/messages/CommandCodeEntry.h"

// Messages of the game.net.misc package.
namespace kv::net::messages {

// Command codes of the game.net.misc module.
KV_COMMAND_CODES(CommandCodeMisc, "game.net.misc", (USE_GIFT_CDKEY_REQUEST, 5888), (USE_GIFT_CDKEY_ANSWER, 5889));

KV_MESSAGE_CLASS(UseGiftCdkeyRequest, "game.net.misc.UseGiftCdkeyRequest", CommandCodeMisc::USE_GIFT_CDKEY_REQUEST,
                 (std::string, cdkey, "string"));

KV_MESSAGE_CLASS(UseGiftCdkeyAnswer, "game.net.misc.UseGiftCdkeyAnswer", CommandCodeMisc::USE_GIFT_CDKEY_ANSWER,
                 (std::int32_t, resultCode, "byte"));

// Every message class of the package, for a feature that decodes them all.
const std::vector<CommandClass>& miscMessageClasses();
void registerMiscMessages(CommandSet& commands);

} // namespace kv::net::messages
