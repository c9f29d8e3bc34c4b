#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "net/DIYCommand.h"
#include "net/messages/Anchor.h"
#include "net/messages/CommandCodeEntry.h"
#include "net/messages/records/success.h"

namespace kv::net {
class CommandSet;
struct CommandClass;
} // namespace kv::net

// Messages of the game.net.success package.
namespace kv::net::messages {

// Command codes of the game.net.success module.
struct CommandCodePlayerSuccess {
    static constexpr std::int32_t PLAYER_FINISH_SUCCESS_REQUEST = 6400;
    static constexpr std::int32_t PLAYER_FINISH_SUCCESS_NOTIFY = 6401;
    static constexpr std::int32_t PLAYER_SUCCESS_INFO_NOTIFY = 6402;

    static constexpr std::array<CommandCodeEntry, 3> entries()
    {
        return {{
            {"PLAYER_FINISH_SUCCESS_REQUEST", PLAYER_FINISH_SUCCESS_REQUEST},
            {"PLAYER_FINISH_SUCCESS_NOTIFY", PLAYER_FINISH_SUCCESS_NOTIFY},
            {"PLAYER_SUCCESS_INFO_NOTIFY", PLAYER_SUCCESS_INFO_NOTIFY},
        }};
    }
};

class PlayerFinishSuccessRequest : public DIYCommand {
public:
    std::uint32_t successId = 0;
    KV_MESSAGE(PlayerFinishSuccessRequest, "game.net.success.PlayerFinishSuccessRequest",
               CommandCodePlayerSuccess::PLAYER_FINISH_SUCCESS_REQUEST, KV_FIELD(successId, "ushort"))
    KV_DIGEST_KEY(PlayerFinishSuccessRequest)
    KV_ANCHOR(PlayerFinishSuccessRequest)
};

class PlayerFinishSuccessNotify : public DIYCommand {
public:
    std::uint32_t successId = 0;
    KV_MESSAGE(PlayerFinishSuccessNotify, "game.net.success.PlayerFinishSuccessNotify",
               CommandCodePlayerSuccess::PLAYER_FINISH_SUCCESS_NOTIFY, KV_FIELD(successId, "ushort"))
    KV_ANCHOR(PlayerFinishSuccessNotify)
};

class PlayerSuccessInfoNotify : public DIYCommand {
public:
    std::shared_ptr<SuccessRecorder> successRecorder;
    KV_MESSAGE(PlayerSuccessInfoNotify, "game.net.success.PlayerSuccessInfoNotify",
               CommandCodePlayerSuccess::PLAYER_SUCCESS_INFO_NOTIFY,
               KV_FIELD(successRecorder, "game.success.SuccessRecorder"))
    KV_ANCHOR(PlayerSuccessInfoNotify)
};

// Every message class of the package, for a feature that decodes them all.
const std::vector<CommandClass>& successMessageClasses();
void registerSuccessMessages(CommandSet& commands);

} // namespace kv::net::messages
