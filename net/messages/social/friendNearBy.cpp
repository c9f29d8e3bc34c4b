/*
 * Expands a list of two classes into their anchor definitions and into a table built once, on
 * first use, which registerFriendNearByMessages adds to the CommandSet it is given.
 */
#include "net/messages/social/friendNearBy.h"

#include "net/CommandSet.h"

namespace kv::net::messages {

// Every class declared in the header, in declaration order.
#define KV_PACKAGE_CLASSES(X) \
    X(PlayerGetNearByPlayerRequest) \
    X(PlayerGetNearByPlayerAnswer)

KV_PACKAGE_CLASSES(KV_DEFINE_ANCHOR)

const std::vector<CommandClass>& friendNearByMessageClasses()
{
    static const std::vector<CommandClass> classes{KV_PACKAGE_CLASSES(KV_COMMAND_CLASS)};
    return classes;
}

void registerFriendNearByMessages(CommandSet& commands) { commands.addCommandClasses(friendNearByMessageClasses()); }

} // namespace kv::net::messages
