#include "net/messages/map/arena.h"

#include "net/CommandSet.h"

namespace kv::net::messages {

// Every class declared in the header, in declaration order.
#define KV_PACKAGE_CLASSES(X) \
    X(PlayerArenaMsgNotify) \
    X(PlayerArenaListNotify) \
    X(PlayerArenaRankNotify) \
    X(PlayerArenaGetAwardRequest) \
    X(PlayerArenaBuyTimesRequest) \
    X(PlayerArenaAttackRequest) \
    X(PlayerArenaRefreshListRequest)

KV_PACKAGE_CLASSES(KV_DEFINE_ANCHOR)

const std::vector<CommandClass>& arenaMessageClasses()
{
    static const std::vector<CommandClass> classes{KV_PACKAGE_CLASSES(KV_COMMAND_CLASS)};
    return classes;
}

void registerArenaMessages(CommandSet& commands) { commands.addCommandClasses(arenaMessageClasses()); }

} // namespace kv::net::messages
