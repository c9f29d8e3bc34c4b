// Written by tools/catalogue_lists.py from the declarations in net/messages/; do not edit.
// clang-format off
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

// net/messages/social/friend.h
KV_DEFINE_ANCHOR(PlayerFriendCheckNotify)
KV_DEFINE_ANCHOR(PlayerAddFriendRequest)
KV_DEFINE_ANCHOR(PlayerReceiveAddFriendRequestNotify)
KV_DEFINE_ANCHOR(PlayerProcessAddFriendRequestReply)
KV_DEFINE_ANCHOR(PlayerAddFriendAnswer)
KV_DEFINE_ANCHOR(PlayerRemoveFriendRequest)
KV_DEFINE_ANCHOR(PlayerRemovedFriendNotify)
KV_DEFINE_ANCHOR(PlayerCompareRequest)
KV_DEFINE_ANCHOR(PlayerCompareMsgCheckNotify)
KV_DEFINE_ANCHOR(PlayerProvokeRequest)
KV_DEFINE_ANCHOR(PlayerGiveupProvokeRequest)
KV_DEFINE_ANCHOR(PlayerPresentSpRequest)
KV_DEFINE_ANCHOR(PlayerFetchPresentSpRequest)
KV_DEFINE_ANCHOR(PlayerPresentSpNotify)
KV_DEFINE_ANCHOR(PlayerPresentFriendsNotify)

// game.net.friend, in declaration order.
const std::vector<CommandClass>& friendMessageClasses()
{
    static const std::vector<CommandClass> classes{
        CommandClass::of<PlayerFriendCheckNotify>(),
        CommandClass::of<PlayerAddFriendRequest>(),
        CommandClass::of<PlayerReceiveAddFriendRequestNotify>(),
        CommandClass::of<PlayerProcessAddFriendRequestReply>(),
        CommandClass::of<PlayerAddFriendAnswer>(),
        CommandClass::of<PlayerRemoveFriendRequest>(),
        CommandClass::of<PlayerRemovedFriendNotify>(),
        CommandClass::of<PlayerCompareRequest>(),
        CommandClass::of<PlayerCompareMsgCheckNotify>(),
        CommandClass::of<PlayerProvokeRequest>(),
        CommandClass::of<PlayerGiveupProvokeRequest>(),
        CommandClass::of<PlayerPresentSpRequest>(),
        CommandClass::of<PlayerFetchPresentSpRequest>(),
        CommandClass::of<PlayerPresentSpNotify>(),
        CommandClass::of<PlayerPresentFriendsNotify>(),
    };
    return classes;
}

void registerFriendMessages(CommandSet& commands)
{
    commands.addCommandClasses(friendMessageClasses());
}

// net/messages/social/friendInviteBattle.h
KV_DEFINE_ANCHOR(PlayerInviteBattleRequest)
KV_DEFINE_ANCHOR(PlayerInviteBattleNotify)
KV_DEFINE_ANCHOR(PlayerInviteBattleReply)
KV_DEFINE_ANCHOR(PlayerInviteBattleAnswer)
KV_DEFINE_ANCHOR(PlayerInviteBattleWarInfoNotify)
KV_DEFINE_ANCHOR(PlayerInviteBattleExpireRequest)

// game.net.friend.inviteBattle, in declaration order.
const std::vector<CommandClass>& friendInviteBattleMessageClasses()
{
    static const std::vector<CommandClass> classes{
        CommandClass::of<PlayerInviteBattleRequest>(),
        CommandClass::of<PlayerInviteBattleNotify>(),
        CommandClass::of<PlayerInviteBattleReply>(),
        CommandClass::of<PlayerInviteBattleAnswer>(),
        CommandClass::of<PlayerInviteBattleWarInfoNotify>(),
        CommandClass::of<PlayerInviteBattleExpireRequest>(),
    };
    return classes;
}

void registerFriendInviteBattleMessages(CommandSet& commands)
{
    commands.addCommandClasses(friendInviteBattleMessageClasses());
}

// net/messages/social/friendNearBy.h
KV_DEFINE_ANCHOR(PlayerGetNearByPlayerRequest)
KV_DEFINE_ANCHOR(PlayerGetNearByPlayerAnswer)

// game.net.friend.nearBy, in declaration order.
const std::vector<CommandClass>& friendNearByMessageClasses()
{
    static const std::vector<CommandClass> classes{
        CommandClass::of<PlayerGetNearByPlayerRequest>(),
        CommandClass::of<PlayerGetNearByPlayerAnswer>(),
    };
    return classes;
}

void registerFriendNearByMessages(CommandSet& commands)
{
    commands.addCommandClasses(friendNearByMessageClasses());
}

// net/messages/social/friendNew.h
KV_DEFINE_ANCHOR(PlayerFriendSpChangeNotify)
KV_DEFINE_ANCHOR(PlayerFetchFriendSpRequest)
KV_DEFINE_ANCHOR(PlayerFetchFriendSpAnswer)
KV_DEFINE_ANCHOR(PlayerRobFriendSpRequest)
KV_DEFINE_ANCHOR(PlayerRobedFriendSpCheckNotify)
KV_DEFINE_ANCHOR(PlayerRobFriendSpRefreshNotify)
KV_DEFINE_ANCHOR(PlayerRobFriendSpNotEnoughNotify)
KV_DEFINE_ANCHOR(PlayerRobFriendSpAnswer)
KV_DEFINE_ANCHOR(PlayerPraiseFriendRequest)
KV_DEFINE_ANCHOR(PlayerPraisedCheckNotify)
KV_DEFINE_ANCHOR(PlayerPraiseFriendSpAnswer)
KV_DEFINE_ANCHOR(PlayerAcceptFriendOptRequest)
KV_DEFINE_ANCHOR(PlayerFriendStatusResetNotify)

// game.net.friendNew, in declaration order.
const std::vector<CommandClass>& friendNewMessageClasses()
{
    static const std::vector<CommandClass> classes{
        CommandClass::of<PlayerFriendSpChangeNotify>(),
        CommandClass::of<PlayerFetchFriendSpRequest>(),
        CommandClass::of<PlayerFetchFriendSpAnswer>(),
        CommandClass::of<PlayerRobFriendSpRequest>(),
        CommandClass::of<PlayerRobedFriendSpCheckNotify>(),
        CommandClass::of<PlayerRobFriendSpRefreshNotify>(),
        CommandClass::of<PlayerRobFriendSpNotEnoughNotify>(),
        CommandClass::of<PlayerRobFriendSpAnswer>(),
        CommandClass::of<PlayerPraiseFriendRequest>(),
        CommandClass::of<PlayerPraisedCheckNotify>(),
        CommandClass::of<PlayerPraiseFriendSpAnswer>(),
        CommandClass::of<PlayerAcceptFriendOptRequest>(),
        CommandClass::of<PlayerFriendStatusResetNotify>(),
    };
    return classes;
}

void registerFriendNewMessages(CommandSet& commands)
{
    commands.addCommandClasses(friendNewMessageClasses());
}

// net/messages/social/msg.h
KV_DEFINE_ANCHOR(PlayerReceiveSysPromptNotify)
KV_DEFINE_ANCHOR(SystemDevelopMsgNotify)

// game.net.msg, in declaration order.
const std::vector<CommandClass>& msgMessageClasses()
{
    static const std::vector<CommandClass> classes{
        CommandClass::of<PlayerReceiveSysPromptNotify>(),
        CommandClass::of<SystemDevelopMsgNotify>(),
    };
    return classes;
}

void registerMsgMessages(CommandSet& commands)
{
    commands.addCommandClasses(msgMessageClasses());
}

// net/messages/social/playerMsg.h
KV_DEFINE_ANCHOR(PlayerSendMsgRequest)
KV_DEFINE_ANCHOR(PlayerReceiveMsgNotify)

// game.net.player.msg, in declaration order.
const std::vector<CommandClass>& playerMsgMessageClasses()
{
    static const std::vector<CommandClass> classes{
        CommandClass::of<PlayerSendMsgRequest>(),
        CommandClass::of<PlayerReceiveMsgNotify>(),
    };
    return classes;
}

void registerPlayerMsgMessages(CommandSet& commands)
{
    commands.addCommandClasses(playerMsgMessageClasses());
}

} // namespace kv::net::messages
