/*
 * Keeps the 13 friendNew classes in one list, from which both the anchor definitions and the
 * registration table are expanded, so the two can't drift apart.
 */
#include "net/messages/social/friendNew.h"

#include "net/CommandSet.h"

namespace kv::net::messages {

// Every class declared in the header, in declaration order.
#define KV_PACKAGE_CLASSES(X) \
    X(PlayerFriendSpChangeNotify) \
    X(PlayerFetchFriendSpRequest) \
    X(PlayerFetchFriendSpAnswer) \
    X(PlayerRobFriendSpRequest) \
    X(PlayerRobedFriendSpCheckNotify) \
    X(PlayerRobFriendSpRefreshNotify) \
    X(PlayerRobFriendSpNotEnoughNotify) \
    X(PlayerRobFriendSpAnswer) \
    X(PlayerPraiseFriendRequest) \
    X(PlayerPraisedCheckNotify) \
    X(PlayerPraiseFriendSpAnswer) \
    X(PlayerAcceptFriendOptRequest) \
    X(PlayerFriendStatusResetNotify)

KV_PACKAGE_CLASSES(KV_DEFINE_ANCHOR)

const std::vector<CommandClass>& friendNewMessageClasses()
{
    // Being a function-local static, the table is ready whenever another static initializer asks
    // for it, and the returned reference stays valid until program exit.
    static const std::vector<CommandClass> classes{KV_PACKAGE_CLASSES(KV_COMMAND_CLASS)};
    return classes;
}

void registerFriendNewMessages(CommandSet& commands) { commands.addCommandClasses(friendNewMessageClasses()); }

} // namespace kv::net::messages
