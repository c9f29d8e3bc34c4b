/*
 * Expands one macro list of battle messages into anchors and a class table, and gives the table to
 * a CommandSet.
 */
#include "net/messages/hero/battle.h"

#include "net/CommandSet.h"

namespace kv::net::messages {

// Every class declared in the header, in declaration order.
#define KV_PACKAGE_CLASSES(X) \
    X(PlayBattleNotify) \
    X(BattleAttackPlayerRequest) \
    X(ListBattlePlayerReq) \
    X(ListBattlePlayerNotify) \
    X(PlayerWarViewRequest) \
    X(PlayerWarViewAnswer)

KV_PACKAGE_CLASSES(KV_DEFINE_ANCHOR)

const std::vector<CommandClass>& battleMessageClasses()
{
    // Filled once, on the first call; every caller shares this vector by reference.
    static const std::vector<CommandClass> classes{KV_PACKAGE_CLASSES(KV_COMMAND_CLASS)};
    return classes;
}

void registerBattleMessages(CommandSet& commands) { commands.addCommandClasses(battleMessageClasses()); }

} // namespace kv::net::messages
