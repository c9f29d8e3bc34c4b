#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "net/DIYCommand.h"
#include "net/KeyedMap.h"
#include "net/messages/Anchor.h"
#include "net/messages/CommandCodeEntry.h"

// Messages of the game.net.activity package.
namespace kv::net::messages {

// Command codes of the game.net.activity module.
KV_COMMAND_CODES(CommandCodeActivity, "game.net.activity", (ACTIVITY_CHECK_ALL_NOTIFY, 5632),
                 (ACTIVITY_CHECK_ONE_NOTIFY, 5633), (ACTIVITY_CHALLENGE_REQUEST, 5634),
                 (ACTIVITY_CHALLENGE_ANSWER, 5635), (ACTIVITY_BUY_TIMES_REQUEST, 5636),
                 (PAY_MARK_ACTIVITY_NOTIFY, 12067));

KV_MESSAGE_CLASS(ActivityCheckAllNotify, "game.net.activity.ActivityCheckAllNotify",
                 CommandCodeActivity::ACTIVITY_CHECK_ALL_NOTIFY, (KeyedMap<bool>, activities, "map(string,boolean)"));

KV_MESSAGE_CLASS(ActivityCheckOneNotify, "game.net.activity.ActivityCheckOneNotify",
                 CommandCodeActivity::ACTIVITY_CHECK_ONE_NOTIFY, (std::string, activityCode, "string"),
                 (bool, isActive, "boolean"));

KV_MESSAGE_CLASS(ActivityChallengeRequest, "game.net.activity.ActivityChallengeRequest",
                 CommandCodeActivity::ACTIVITY_CHALLENGE_REQUEST, (std::string, activityCode, "string"),
                 (std::uint32_t, atPlayerLevel, "ubyte"), (bool, isSpend, "boolean"));

KV_MESSAGE_CLASS(ActivityChallengeAnswer, "game.net.activity.ActivityChallengeAnswer",
                 CommandCodeActivity::ACTIVITY_CHALLENGE_ANSWER, (std::string, activityCode, "string"),
                 (std::uint32_t, atPlayerLevel, "ubyte"), (bool, isWin, "boolean"));

KV_MESSAGE_CLASS(ActivityBuyTimesRequest, "game.net.activity.ActivityBuyTimesRequest",
                 CommandCodeActivity::ACTIVITY_BUY_TIMES_REQUEST);

// Every message class of the package, for a feature that decodes them all.
const std::vector<CommandClass>& activityMessageClasses();
void registerActivityMessages(CommandSet& commands);

} // namespace kv::net::messages
