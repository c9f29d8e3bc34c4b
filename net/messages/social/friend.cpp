/*
 * Builds two things from one list of 15 class names: the KV_DEFINE_ANCHOR expansion for each
 * class, and the CommandClass table that registerFriendMessages hands to a CommandSet. A class
 * left out of the list gets neither.
 */
#include "net/messages/social/friend.h"

#include "net/CommandSet.h"

namespace kv::net::messages {

// Every class declared in the header, in declaration order.
#define KV_PACKAGE_CLASSES(X) \
    X(PlayerFriendCheckNotify) \
    X(PlayerAddFriendRequest) \
    X(PlayerReceiveAddFriendRequestNotify) \
    X(PlayerProcessAddFriendRequestReply) \
    X(PlayerAddFriendAnswer) \
    X(PlayerRemoveFriendRequest) \
    X(PlayerRemovedFriendNotify) \
    X(PlayerCompareRequest) \
    X(PlayerCompareMsgCheckNotify) \
    X(PlayerProvokeRequest) \
    X(PlayerGiveupProvokeRequest) \
    X(PlayerPresentSpRequest) \
    X(PlayerFetchPresentSpRequest) \
    X(PlayerPresentSpNotify) \
    X(PlayerPresentFriendsNotify)

KV_PACKAGE_CLASSES(KV_DEFINE_ANCHOR)

const std::vector<CommandClass>& friendMessageClasses()
{
    // Filled on the first call and reused afterwards. The list puts no separators between entries,
    // so KV_COMMAND_CLASS has to bring its own commas.
    static const std::vector<CommandClass> classes{KV_PACKAGE_CLASSES(KV_COMMAND_CLASS)};
    return classes;
}

void registerFriendMessages(CommandSet& commands) { commands.addCommandClasses(friendMessageClasses()); }

} // namespace kv::net::messages
