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

// net/messages/social/friend.h: game.net.friend, in declaration order
KV_DEFINE_ANCHOR(PlayerFriendCheckNotify) KV_DEFINE_ANCHOR(PlayerAddFriendRequest) KV_DEFINE_ANCHOR(PlayerReceiveAddFriendRequestNotify) KV_DEFINE_ANCHOR(PlayerProcessAddFriendRequestReply) KV_DEFINE_ANCHOR(PlayerAddFriendAnswer) KV_DEFINE_ANCHOR(PlayerRemoveFriendRequest) KV_DEFINE_ANCHOR(PlayerRemovedFriendNotify) KV_DEFINE_ANCHOR(PlayerCompareRequest) KV_DEFINE_ANCHOR(PlayerCompareMsgCheckNotify) KV_DEFINE_ANCHOR(PlayerProvokeRequest) KV_DEFINE_ANCHOR(PlayerGiveupProvokeRequest) KV_DEFINE_ANCHOR(PlayerPresentSpRequest) KV_DEFINE_ANCHOR(PlayerFetchPresentSpRequest) KV_DEFINE_ANCHOR(PlayerPresentSpNotify) KV_DEFINE_ANCHOR(PlayerPresentFriendsNotify)
const std::vector<CommandClass>& friendMessageClasses() { return commandClassesOf<PlayerFriendCheckNotify, PlayerAddFriendRequest, PlayerReceiveAddFriendRequestNotify, PlayerProcessAddFriendRequestReply, PlayerAddFriendAnswer, PlayerRemoveFriendRequest, PlayerRemovedFriendNotify, PlayerCompareRequest, PlayerCompareMsgCheckNotify, PlayerProvokeRequest, PlayerGiveupProvokeRequest, PlayerPresentSpRequest, PlayerFetchPresentSpRequest, PlayerPresentSpNotify, PlayerPresentFriendsNotify>(); } void registerFriendMessages(CommandSet& commands) { commands.addCommandClasses(friendMessageClasses()); }

// net/messages/social/friendInviteBattle.h: game.net.friend.inviteBattle, in declaration order
KV_DEFINE_ANCHOR(PlayerInviteBattleRequest) KV_DEFINE_ANCHOR(PlayerInviteBattleNotify) KV_DEFINE_ANCHOR(PlayerInviteBattleReply) KV_DEFINE_ANCHOR(PlayerInviteBattleAnswer) KV_DEFINE_ANCHOR(PlayerInviteBattleWarInfoNotify) KV_DEFINE_ANCHOR(PlayerInviteBattleExpireRequest)
const std::vector<CommandClass>& friendInviteBattleMessageClasses() { return commandClassesOf<PlayerInviteBattleRequest, PlayerInviteBattleNotify, PlayerInviteBattleReply, PlayerInviteBattleAnswer, PlayerInviteBattleWarInfoNotify, PlayerInviteBattleExpireRequest>(); } void registerFriendInviteBattleMessages(CommandSet& commands) { commands.addCommandClasses(friendInviteBattleMessageClasses()); }

// net/messages/social/friendNearBy.h: game.net.friend.nearBy, in declaration order
KV_DEFINE_ANCHOR(PlayerGetNearByPlayerRequest) KV_DEFINE_ANCHOR(PlayerGetNearByPlayerAnswer)
const std::vector<CommandClass>& friendNearByMessageClasses() { return commandClassesOf<PlayerGetNearByPlayerRequest, PlayerGetNearByPlayerAnswer>(); } void registerFriendNearByMessages(CommandSet& commands) { commands.addCommandClasses(friendNearByMessageClasses()); }

// net/messages/social/friendNew.h: game.net.friendNew, in declaration order
KV_DEFINE_ANCHOR(PlayerFriendSpChangeNotify) KV_DEFINE_ANCHOR(PlayerFetchFriendSpRequest) KV_DEFINE_ANCHOR(PlayerFetchFriendSpAnswer) KV_DEFINE_ANCHOR(PlayerRobFriendSpRequest) KV_DEFINE_ANCHOR(PlayerRobedFriendSpCheckNotify) KV_DEFINE_ANCHOR(PlayerRobFriendSpRefreshNotify) KV_DEFINE_ANCHOR(PlayerRobFriendSpNotEnoughNotify) KV_DEFINE_ANCHOR(PlayerRobFriendSpAnswer) KV_DEFINE_ANCHOR(PlayerPraiseFriendRequest) KV_DEFINE_ANCHOR(PlayerPraisedCheckNotify) KV_DEFINE_ANCHOR(PlayerPraiseFriendSpAnswer) KV_DEFINE_ANCHOR(PlayerAcceptFriendOptRequest) KV_DEFINE_ANCHOR(PlayerFriendStatusResetNotify)
const std::vector<CommandClass>& friendNewMessageClasses() { return commandClassesOf<PlayerFriendSpChangeNotify, PlayerFetchFriendSpRequest, PlayerFetchFriendSpAnswer, PlayerRobFriendSpRequest, PlayerRobedFriendSpCheckNotify, PlayerRobFriendSpRefreshNotify, PlayerRobFriendSpNotEnoughNotify, PlayerRobFriendSpAnswer, PlayerPraiseFriendRequest, PlayerPraisedCheckNotify, PlayerPraiseFriendSpAnswer, PlayerAcceptFriendOptRequest, PlayerFriendStatusResetNotify>(); } void registerFriendNewMessages(CommandSet& commands) { commands.addCommandClasses(friendNewMessageClasses()); }

// net/messages/social/msg.h: game.net.msg, in declaration order
KV_DEFINE_ANCHOR(PlayerReceiveSysPromptNotify) KV_DEFINE_ANCHOR(SystemDevelopMsgNotify)
const std::vector<CommandClass>& msgMessageClasses() { return commandClassesOf<PlayerReceiveSysPromptNotify, SystemDevelopMsgNotify>(); } void registerMsgMessages(CommandSet& commands) { commands.addCommandClasses(msgMessageClasses()); }

// net/messages/social/playerMsg.h: game.net.player.msg, in declaration order
KV_DEFINE_ANCHOR(PlayerSendMsgRequest) KV_DEFINE_ANCHOR(PlayerReceiveMsgNotify)
const std::vector<CommandClass>& playerMsgMessageClasses() { return commandClassesOf<PlayerSendMsgRequest, PlayerReceiveMsgNotify>(); } void registerPlayerMsgMessages(CommandSet& commands) { commands.addCommandClasses(playerMsgMessageClasses()); }

} // namespace kv::net::messages
