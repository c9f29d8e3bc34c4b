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

// Messages of the game.net.misc package.
namespace kv::net::messages {

// Command codes of the game.net.misc module.
KV_COMMAND_CODES(CommandCodeMisc, "game.net.misc", (USE_GIFT_CDKEY_REQUEST, 5888), (USE_GIFT_CDKEY_ANSWER, 5889));

class UseGiftCdkeyRequest : public DIYCommand {
    KV_MESSAGE(UseGiftCdkeyRequest, "game.net.misc.UseGiftCdkeyRequest", CommandCodeMisc::USE_GIFT_CDKEY_REQUEST,
               (std::string, cdkey, "string"))
    KV_ANCHOR(UseGiftCdkeyRequest)
};

class UseGiftCdkeyAnswer : public DIYCommand {
    KV_MESSAGE(UseGiftCdkeyAnswer, "game.net.misc.UseGiftCdkeyAnswer", CommandCodeMisc::USE_GIFT_CDKEY_ANSWER,
               (std::int32_t, resultCode, "byte"))
    KV_ANCHOR(UseGiftCdkeyAnswer)
};

// Every message class of the package, for a feature that decodes them all.
const std::vector<CommandClass>& miscMessageClasses();
void registerMiscMessages(CommandSet& commands);

} // namespace kv::net::messages
