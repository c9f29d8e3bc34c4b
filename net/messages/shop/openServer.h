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

// Messages of the game.net.openServer package.
namespace kv::net::messages {

// Command codes of the game.net.openServer module.
struct CommandCodeOepnServer {
    static constexpr std::int32_t ACTIVITY_FETCH_REQUEST = 8192;
    static constexpr std::int32_t ACTIVITY_FETCH_ANSWER = 8193;
    static constexpr std::int32_t OPEN_SERVER_ACTIVITY_NOTIFY = 8194;
    static constexpr std::int32_t FETCH_LEVEL_AWARD_REQUEST = 8195;
    static constexpr std::int32_t FETCH_LEVEL_AWARD_ANSWER = 8196;

    static constexpr std::array<CommandCodeEntry, 5> entries()
    {
        return {{
            {"ACTIVITY_FETCH_REQUEST", ACTIVITY_FETCH_REQUEST},
            {"ACTIVITY_FETCH_ANSWER", ACTIVITY_FETCH_ANSWER},
            {"OPEN_SERVER_ACTIVITY_NOTIFY", OPEN_SERVER_ACTIVITY_NOTIFY},
            {"FETCH_LEVEL_AWARD_REQUEST", FETCH_LEVEL_AWARD_REQUEST},
            {"FETCH_LEVEL_AWARD_ANSWER", FETCH_LEVEL_AWARD_ANSWER},
        }};
    }
};

class ActivityFetchRequest : public DIYCommand {
public:
    std::string activityCode;
    std::uint32_t activityIndex = 0;
    KV_MESSAGE(ActivityFetchRequest, "game.net.openServer.ActivityFetchRequest",
               CommandCodeOepnServer::ACTIVITY_FETCH_REQUEST, KV_FIELD(activityCode, "string"),
               KV_FIELD(activityIndex, "ubyte"))
    KV_ANCHOR(ActivityFetchRequest)
};

class ActivityFetchAnswer : public DIYCommand {
public:
    std::string activityCode;
    std::uint32_t activityIndex = 0;
    KV_MESSAGE(ActivityFetchAnswer, "game.net.openServer.ActivityFetchAnswer",
               CommandCodeOepnServer::ACTIVITY_FETCH_ANSWER, KV_FIELD(activityCode, "string"),
               KV_FIELD(activityIndex, "ubyte"))
    KV_ANCHOR(ActivityFetchAnswer)
};

class ActivityContentCheckNotify : public DIYCommand {
public:
    std::string content;
    bool isActivityOpen = false;
    KV_MESSAGE(ActivityContentCheckNotify, "game.net.openServer.ActivityContentCheckNotify",
               CommandCodeOepnServer::OPEN_SERVER_ACTIVITY_NOTIFY, KV_FIELD(content, "string"),
               KV_FIELD(isActivityOpen, "boolean"))
    KV_ANCHOR(ActivityContentCheckNotify)
};

class FetchLevelAwardAnswer : public DIYCommand {
public:
    std::uint32_t activityIndex = 0;
    KV_MESSAGE(FetchLevelAwardAnswer, "game.net.openServer.FetchLevelAwardAnswer",
               CommandCodeOepnServer::FETCH_LEVEL_AWARD_ANSWER, KV_FIELD(activityIndex, "ubyte"))
    KV_ANCHOR(FetchLevelAwardAnswer)
};

// Every message class of the package, for a feature that decodes them all.
const std::vector<CommandClass>& openServerMessageClasses();
void registerOpenServerMessages(CommandSet& commands);

} // namespace kv::net::messages
