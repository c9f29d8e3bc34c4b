#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "net/DIYCommand.h"
#include "net/messages/Anchor.h"
#include "net/messages/CommandCodeEntry.h"
#include "net/messages/records/success.h"

// Messages of the game.net.success package.
namespace kv::net::messages {

// Command codes of the game.net.success module.
KV_COMMAND_CODES(CommandCodePlayerSuccess, "game.net.success", (PLAYER_FINISH_SUCCESS_REQUEST, 6400),
                 (PLAYER_FINISH_SUCCESS_NOTIFY, 6401), (PLAYER_SUCCESS_INFO_NOTIFY, 6402));

class PlayerFinishSuccessRequest : public DIYCommand {
    KV_MESSAGE(PlayerFinishSuccessRequest, "game.net.success.PlayerFinishSuccessRequest",
               CommandCodePlayerSuccess::PLAYER_FINISH_SUCCESS_REQUEST, (std::uint32_t, successId, "ushort"))
    KV_DIGEST_KEY(PlayerFinishSuccessRequest)
    KV_ANCHOR(PlayerFinishSuccessRequest)
};

KV_MESSAGE_CLASS(PlayerFinishSuccessNotify, "game.net.success.PlayerFinishSuccessNotify",
                 CommandCodePlayerSuccess::PLAYER_FINISH_SUCCESS_NOTIFY, (std::uint32_t, successId, "ushort"));

KV_MESSAGE_CLASS(PlayerSuccessInfoNotify, "game.net.success.PlayerSuccessInfoNotify",
                 CommandCodePlayerSuccess::PLAYER_SUCCESS_INFO_NOTIFY,
                 (std::shared_ptr<SuccessRecorder>, successRecorder, "game.success.SuccessRecorder"));

// Every message class of the package, for a feature that decodes them all.
const std::vector<CommandClass>& successMessageClasses();
void registerSuccessMessages(CommandSet& commands);

} // namespace kv::net::messages
