/*
 * Expands one list of six invite-battle classes twice, into their anchor definitions and into the
 * table that is added to a CommandSet.
 */
#include "net/messages/social/friendInviteBattle.h"

#include "net/CommandSet.h"

namespace kv::net::messages {

// Every class declared in the header, in declaration order.
#define KV_PACKAGE_CLASSES(X) \
    X(PlayerInviteBattleRequest) \
    X(PlayerInviteBattleNotify) \
    X(PlayerInviteBattleReply) \
    X(PlayerInviteBattleAnswer) \
    X(PlayerInviteBattleWarInfoNotify) \
    X(PlayerInviteBattleExpireRequest)

// Has to stay inside kv::net::messages, because the list names the classes without qualification.
KV_PACKAGE_CLASSES(KV_DEFINE_ANCHOR)

const std::vector<CommandClass>& friendInviteBattleMessageClasses()
{
    static const std::vector<CommandClass> classes{KV_PACKAGE_CLASSES(KV_COMMAND_CLASS)};
    return classes;
}

void registerFriendInviteBattleMessages(CommandSet& commands) { commands.addCommandClasses(friendInviteBattleMessageClasses()); }

} // namespace kv::net::messages
