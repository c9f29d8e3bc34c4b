#include "net/messages/map/activity.h"

#include "net/CommandSet.h"

namespace kv::net::messages {

// Every class declared in the header, in declaration order.
#define KV_PACKAGE_CLASSES(X) \
    X(ActivityCheckAllNotify) \
    X(ActivityCheckOneNotify) \
    X(ActivityChallengeRequest) \
    X(ActivityChallengeAnswer) \
    X(ActivityBuyTimesRequest)

KV_PACKAGE_CLASSES(KV_DEFINE_ANCHOR)

const std::vector<CommandClass>& activityMessageClasses()
{
    static const std::vector<CommandClass> classes{KV_PACKAGE_CLASSES(KV_COMMAND_CLASS)};
    return classes;
}

void registerActivityMessages(CommandSet& commands) { commands.addCommandClasses(activityMessageClasses()); }

} // namespace kv::net::messages
