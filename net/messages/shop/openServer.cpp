/*
 * Keeps the package's classes in one macro list that yields both the anchors and the registration
 * table.
 */
#include "net/messages/shop/openServer.h"

#include "net/CommandSet.h"

namespace kv::net::messages {

// Every class declared in the header, in declaration order.
#define KV_PACKAGE_CLASSES(X) \
    X(ActivityFetchRequest) \
    X(ActivityFetchAnswer) \
    X(ActivityContentCheckNotify) \
    X(FetchLevelAwardAnswer)

// A class left out of the list gets neither an anchor nor a table entry from this file.
KV_PACKAGE_CLASSES(KV_DEFINE_ANCHOR)

const std::vector<CommandClass>& openServerMessageClasses()
{
    static const std::vector<CommandClass> classes{KV_PACKAGE_CLASSES(KV_COMMAND_CLASS)};
    return classes;
}

void registerOpenServerMessages(CommandSet& commands) { commands.addCommandClasses(openServerMessageClasses()); }

} // namespace kv::net::messages
