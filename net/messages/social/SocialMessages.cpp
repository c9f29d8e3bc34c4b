#include "net/CommandSet.h"
#include "net/messages/social/friend.h"
#include "net/messages/social/friendInviteBattle.h"
#include "net/messages/social/friendNearBy.h"
#include "net/messages/social/friendNew.h"
#include "net/messages/social/msg.h"
#include "net/messages/social/playerMsg.h"

// The packages of this folder compile together: one file per folder keeps the code their field tables
// share from being compiled once per package.
namespace kv::net::messages {

// game.net.friend: every class declared in net/messages/social/friend.h, in declaration order.
#define KV_PACKAGE_CLASSES(X)                                                                                          \
    X(PlayerFriendCheckNotify)                                                                                         \
    X(PlayerAddFriendRequest)                                                                                          \
    X(PlayerReceiveAddFriendRequestNotify)                                                                             \
    X(PlayerProcessAddFriendRequestReply)                                                                              \
    X(PlayerAddFriendAnswer)                                                                                           \
    X(PlayerRemoveFriendRequest)                                                                                       \
    X(PlayerRemovedFriendNotify)                                                                                       \
    X(PlayerCompareRequest)                                                                                            \
    X(PlayerCompareMsgCheckNotify)                                                                                     \
    X(PlayerProvokeRequest)                                                                                            \
    X(PlayerGiveupProvokeRequest)                                                                                      \
    X(PlayerPresentSpRequest)                                                                                          \
    X(PlayerFetchPresentSpRequest)                                                                                     \
    X(PlayerPresentSpNotify)                                                                                           \
    X(PlayerPresentFriendsNotify)

KV_PACKAGE_CLASSES(KV_DEFINE_ANCHOR)

const std::vector<CommandClass>& friendMessageClasses()
{
    static const std::vector<CommandClass> classes{KV_PACKAGE_CLASSES(KV_COMMAND_CLASS)};
    return classes;
}

void registerFriendMessages(CommandSet& commands) { commands.addCommandClasses(friendMessageClasses()); }

#undef KV_PACKAGE_CLASSES

// game.net.friend.inviteBattle: every class declared in net/messages/social/friendInviteBattle.h, in declaration order.
#define KV_PACKAGE_CLASSES(X)                                                                                          \
    X(PlayerInviteBattleRequest)                                                                                       \
    X(PlayerInviteBattleNotify)                                                                                        \
    X(PlayerInviteBattleReply)                                                                                         \
    X(PlayerInviteBattleAnswer)                                                                                        \
    X(PlayerInviteBattleWarInfoNotify)                                                                                 \
    X(PlayerInviteBattleExpireRequest)

KV_PACKAGE_CLASSES(KV_DEFINE_ANCHOR)

const std::vector<CommandClass>& friendInviteBattleMessageClasses()
{
    static const std::vector<CommandClass> classes{KV_PACKAGE_CLASSES(KV_COMMAND_CLASS)};
    return classes;
}

void registerFriendInviteBattleMessages(CommandSet& commands)
{
    commands.addCommandClasses(friendInviteBattleMessageClasses());
}

#undef KV_PACKAGE_CLASSES

// game.net.friend.nearBy: every class declared in net/messages/social/friendNearBy.h, in declaration order.
#define KV_PACKAGE_CLASSES(X)                                                                                          \
    X(PlayerGetNearByPlayerRequest)                                                                                    \
    X(PlayerGetNearByPlayerAnswer)

KV_PACKAGE_CLASSES(KV_DEFINE_ANCHOR)

const std::vector<CommandClass>& friendNearByMessageClasses()
{
    static const std::vector<CommandClass> classes{KV_PACKAGE_CLASSES(KV_COMMAND_CLASS)};
    return classes;
}

void registerFriendNearByMessages(CommandSet& commands) { commands.addCommandClasses(friendNearByMessageClasses()); }

#undef KV_PACKAGE_CLASSES

// game.net.friendNew: every class declared in net/messages/social/friendNew.h, in declaration order.
#define KV_PACKAGE_CLASSES(X)                                                                                          \
    X(PlayerFriendSpChangeNotify)                                                                                      \
    X(PlayerFetchFriendSpRequest)                                                                                      \
    X(PlayerFetchFriendSpAnswer)                                                                                       \
    X(PlayerRobFriendSpRequest)                                                                                        \
    X(PlayerRobedFriendSpCheckNotify)                                                                                  \
    X(PlayerRobFriendSpRefreshNotify)                                                                                  \
    X(PlayerRobFriendSpNotEnoughNotify)                                                                                \
    X(PlayerRobFriendSpAnswer)                                                                                         \
    X(PlayerPraiseFriendRequest)                                                                                       \
    X(PlayerPraisedCheckNotify)                                                                                        \
    X(PlayerPraiseFriendSpAnswer)                                                                                      \
    X(PlayerAcceptFriendOptRequest)                                                                                    \
    X(PlayerFriendStatusResetNotify)

KV_PACKAGE_CLASSES(KV_DEFINE_ANCHOR)

const std::vector<CommandClass>& friendNewMessageClasses()
{
    static const std::vector<CommandClass> classes{KV_PACKAGE_CLASSES(KV_COMMAND_CLASS)};
    return classes;
}

void registerFriendNewMessages(CommandSet& commands) { commands.addCommandClasses(friendNewMessageClasses()); }

#undef KV_PACKAGE_CLASSES

// game.net.player.msg: every class declared in net/messages/social/playerMsg.h, in declaration order.
#define KV_PACKAGE_CLASSES(X)                                                                                          \
    X(PlayerSendMsgRequest)                                                                                            \
    X(PlayerReceiveMsgNotify)

KV_PACKAGE_CLASSES(KV_DEFINE_ANCHOR)

const std::vector<CommandClass>& playerMsgMessageClasses()
{
    static const std::vector<CommandClass> classes{KV_PACKAGE_CLASSES(KV_COMMAND_CLASS)};
    return classes;
}

void registerPlayerMsgMessages(CommandSet& commands) { commands.addCommandClasses(playerMsgMessageClasses()); }

#undef KV_PACKAGE_CLASSES

// game.net.msg: every class declared in net/messages/social/msg.h, in declaration order.
#define KV_PACKAGE_CLASSES(X)                                                                                          \
    X(PlayerReceiveSysPromptNotify)                                                                                    \
    X(SystemDevelopMsgNotify)

KV_PACKAGE_CLASSES(KV_DEFINE_ANCHOR)

const std::vector<CommandClass>& msgMessageClasses()
{
    static const std::vector<CommandClass> classes{KV_PACKAGE_CLASSES(KV_COMMAND_CLASS)};
    return classes;
}

void registerMsgMessages(CommandSet& commands) { commands.addCommandClasses(msgMessageClasses()); }

#undef KV_PACKAGE_CLASSES

} // namespace kv::net::messages
