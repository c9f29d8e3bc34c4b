#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "net/NetCommand.h"

namespace kv::net {
class GameClient;
}
namespace kv::net::messages {
class UseGiftCdkeyAnswer;
}

namespace kv::game {

// Gift-code redemption: sends a typed code to the game server and tells the player why a redemption failed.
// A redeemed code shows nothing here: its rewards arrive through the other features' notifications.
class MiscManager {
public:
    static constexpr std::string_view SECTION = "MiscPrompt";
    static constexpr std::string_view UNKNOWN_ERROR = "unkown_error";

    MiscManager() = delete;

    // The run's redemption (GiftCodes) registers the answer and listens to it at the head of its list.
    static void init();
    static void init(net::GameClient& client);
    // Sends the code as typed (no trimming, no case change) where the run's redemption sends; an empty code, or
    // one typed between runs, sends nothing.
    static void confirmUseGiftCDKEY(std::string_view key);
    static void doCommand(const net::messages::UseGiftCdkeyAnswer& answer);
    // The language-pack key the player is shown for a result code: empty for a redemption, the unknown-error
    // text for a code the table does not know.
    static std::string_view resultKey(std::int32_t resultCode);

private:
    static void onGiftCDKEYAnswer(std::int32_t resultCode);
};

} // namespace kv::game
