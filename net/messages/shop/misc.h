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
struct CommandCodeMisc {
    static constexpr std::int32_t USE_GIFT_CDKEY_REQUEST = 5888;
    static constexpr std::int32_t USE_GIFT_CDKEY_ANSWER = 5889;

    static constexpr std::array<CommandCodeEntry, 2> entries()
    {
        return {{
            {"USE_GIFT_CDKEY_REQUEST", USE_GIFT_CDKEY_REQUEST},
            {"USE_GIFT_CDKEY_ANSWER", USE_GIFT_CDKEY_ANSWER},
        }};
    }
};

class UseGiftCdkeyRequest : public DIYCommand {
public:
    std::string cdkey;
    KV_MESSAGE(UseGiftCdkeyRequest, "game.net.misc.UseGiftCdkeyRequest", CommandCodeMisc::USE_GIFT_CDKEY_REQUEST,
               KV_FIELD(cdkey, "string"))
    KV_ANCHOR(UseGiftCdkeyRequest)
};

class UseGiftCdkeyAnswer : public DIYCommand {
public:
    std::int32_t resultCode = 0;
    KV_MESSAGE(UseGiftCdkeyAnswer, "game.net.misc.UseGiftCdkeyAnswer", CommandCodeMisc::USE_GIFT_CDKEY_ANSWER,
               KV_FIELD(resultCode, "byte"))
    KV_ANCHOR(UseGiftCdkeyAnswer)
};

// Every message class of the package, for a feature that decodes them all.
const std::vector<CommandClass>& miscMessageClasses();
void registerMiscMessages(CommandSet& commands);

} // namespace kv::net::messages
