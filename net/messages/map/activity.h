#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "net/DIYCommand.h"
#include "net/KeyedMap.h"
#include "net/messages/Anchor.h"
#include "net/messages/CommandCodeEntry.h"

namespace kv::net {
class CommandSet;
struct CommandClass;
} // namespace kv::net

// Messages of the game.net.activity package.
namespace kv::net::messages {

// Command codes of the game.net.activity module.
struct CommandCodeActivity {
    static constexpr std::int32_t ACTIVITY_CHECK_ALL_NOTIFY = 5632;
    static constexpr std::int32_t ACTIVITY_CHECK_ONE_NOTIFY = 5633;
    static constexpr std::int32_t ACTIVITY_CHALLENGE_REQUEST = 5634;
    static constexpr std::int32_t ACTIVITY_CHALLENGE_ANSWER = 5635;
    static constexpr std::int32_t ACTIVITY_BUY_TIMES_REQUEST = 5636;
    static constexpr std::int32_t PAY_MARK_ACTIVITY_NOTIFY = 12067;

    static constexpr std::array<CommandCodeEntry, 6> entries()
    {
        return {{
            {"ACTIVITY_CHECK_ALL_NOTIFY", ACTIVITY_CHECK_ALL_NOTIFY},
            {"ACTIVITY_CHECK_ONE_NOTIFY", ACTIVITY_CHECK_ONE_NOTIFY},
            {"ACTIVITY_CHALLENGE_REQUEST", ACTIVITY_CHALLENGE_REQUEST},
            {"ACTIVITY_CHALLENGE_ANSWER", ACTIVITY_CHALLENGE_ANSWER},
            {"ACTIVITY_BUY_TIMES_REQUEST", ACTIVITY_BUY_TIMES_REQUEST},
            {"PAY_MARK_ACTIVITY_NOTIFY", PAY_MARK_ACTIVITY_NOTIFY},
        }};
    }
};

class ActivityCheckAllNotify : public DIYCommand {
public:
    KeyedMap<bool> activities;
    KV_MESSAGE(ActivityCheckAllNotify, "game.net.activity.ActivityCheckAllNotify",
               CommandCodeActivity::ACTIVITY_CHECK_ALL_NOTIFY, KV_FIELD(activities, "map(string,boolean)"))
    KV_ANCHOR(ActivityCheckAllNotify)
};

class ActivityCheckOneNotify : public DIYCommand {
public:
    std::string activityCode;
    bool isActive = false;
    KV_MESSAGE(ActivityCheckOneNotify, "game.net.activity.ActivityCheckOneNotify",
               CommandCodeActivity::ACTIVITY_CHECK_ONE_NOTIFY, KV_FIELD(activityCode, "string"),
               KV_FIELD(isActive, "boolean"))
    KV_ANCHOR(ActivityCheckOneNotify)
};

class ActivityChallengeRequest : public DIYCommand {
public:
    std::string activityCode;
    std::uint32_t atPlayerLevel = 0;
    bool isSpend = false;
    KV_MESSAGE(ActivityChallengeRequest, "game.net.activity.ActivityChallengeRequest",
               CommandCodeActivity::ACTIVITY_CHALLENGE_REQUEST, KV_FIELD(activityCode, "string"),
               KV_FIELD(atPlayerLevel, "ubyte"), KV_FIELD(isSpend, "boolean"))
    KV_ANCHOR(ActivityChallengeRequest)
};

class ActivityChallengeAnswer : public DIYCommand {
public:
    std::string activityCode;
    std::uint32_t atPlayerLevel = 0;
    bool isWin = false;
    KV_MESSAGE(ActivityChallengeAnswer, "game.net.activity.ActivityChallengeAnswer",
               CommandCodeActivity::ACTIVITY_CHALLENGE_ANSWER, KV_FIELD(activityCode, "string"),
               KV_FIELD(atPlayerLevel, "ubyte"), KV_FIELD(isWin, "boolean"))
    KV_ANCHOR(ActivityChallengeAnswer)
};

class ActivityBuyTimesRequest : public DIYCommand {
public:
    KV_MESSAGE(ActivityBuyTimesRequest, "game.net.activity.ActivityBuyTimesRequest",
               CommandCodeActivity::ACTIVITY_BUY_TIMES_REQUEST)
    KV_ANCHOR(ActivityBuyTimesRequest)
};

// Every message class of the package, for a feature that decodes them all.
const std::vector<CommandClass>& activityMessageClasses();
void registerActivityMessages(CommandSet& commands);

} // namespace kv::net::messages
