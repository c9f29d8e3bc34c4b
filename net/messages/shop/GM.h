#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "net/DIYCommand.h"
#include "net/messages/Anchor.h"
#include "net/messages/CommandCodeEntry.h"

// Messages of the game.net.GM package.
namespace kv::net::messages {

// Command codes of the game.net.GM module.
KV_COMMAND_CODES(CommandCodeGM, "game.net.GM", (GM_COMMAND_REQUEST, 3840), (GM_COMMAND_ANSWER, 3841));

KV_MESSAGE_CLASS(GM_CommandRequest, "game.net.GM.GM_CommandRequest", CommandCodeGM::GM_COMMAND_REQUEST,
                 (std::string, cmdLine, "string"));

KV_MESSAGE_CLASS(GM_CommandAnswer, "game.net.GM.GM_CommandAnswer", CommandCodeGM::GM_COMMAND_ANSWER,
                 (std::string, result, "string"));

// Every message class of the package, for a feature that decodes them all.
const std::vector<CommandClass>& GMMessageClasses();
void registerGMMessages(CommandSet& commands);

} // namespace kv::net::messages
