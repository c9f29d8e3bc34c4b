/*
 * Declares the messages for fetching activities and level awards and for announcing activity
 * content. Each class binds a field table to a code from CommandCodeOepnServer, and the class list
 * reaches a CommandSet through registerOpenServerMessages.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "net/DIYCommand.h"
#include "net/messages/Anchor.h"
#include "net/messages/CommandCodeEntry.h"

// Messages of the game.net.openServer package.
namespace kv::net::messages {

// Command codes of the game.net.openServer module.
KV_COMMAND_CODES(CommandCodeOepnServer, "game.net.openServer", (ACTIVITY_FETCH_REQUEST, 8192),
                 (ACTIVITY_FETCH_ANSWER, 8193), (OPEN_SERVER_ACTIVITY_NOTIFY, 8194), (FETCH_LEVEL_AWARD_REQUEST, 8195),
                 (FETCH_LEVEL_AWARD_ANSWER, 8196));

KV_MESSAGE_CLASS(ActivityFetchRequest, "game.net.openServer.ActivityFetchRequest",
                 CommandCodeOepnServer::ACTIVITY_FETCH_REQUEST, (std::string, activityCode, "string"),
                 (std::uint32_t, activityIndex, "ubyte"));

// Its fields are identical to those of ActivityFetchRequest, so only the code, 8193 instead of
// 8192, shows the direction.
KV_MESSAGE_CLASS(ActivityFetchAnswer, "game.net.openServer.ActivityFetchAnswer",
                 CommandCodeOepnServer::ACTIVITY_FETCH_ANSWER, (std::string, activityCode, "string"),
                 (std::uint32_t, activityIndex, "ubyte"));

// The code constant, 8194, is named differently from the class, so a search for one won't find the
// other.
KV_MESSAGE_CLASS(ActivityContentCheckNotify, "game.net.openServer.ActivityContentCheckNotify",
                 CommandCodeOepnServer::OPEN_SERVER_ACTIVITY_NOTIFY, (std::string, content, "string"),
                 (bool, isActivityOpen, "boolean"));

// Holds only an index, with no activityCode as in ActivityFetchAnswer, so the message alone
// doesn't name the activity.
KV_MESSAGE_CLASS(FetchLevelAwardAnswer, "game.net.openServer.FetchLevelAwardAnswer",
                 CommandCodeOepnServer::FETCH_LEVEL_AWARD_ANSWER, (std::uint32_t, activityIndex, "ubyte"));

// Every message class of the package, for a feature that decodes them all.
const std::vector<CommandClass>& openServerMessageClasses();
void registerOpenServerMessages(CommandSet& commands);

} // namespace kv::net::messages
