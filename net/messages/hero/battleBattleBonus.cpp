/*
 * Expands one macro list of battle bonus messages into anchors and a class table, and gives the
 * table to a CommandSet.
 */
#include "net/messages/hero/battleBattleBonus.h"

#include "net/CommandSet.h"

namespace kv::net::messages {

// Every class declared in the header, in declaration order.
#define KV_PACKAGE_CLASSES(X) \
    X(BattleBonusTimesCheckNotify) \
    X(ViewBattleBonusReq) \
    X(ViewBattleBonusAnw) \
    X(GetBattleBonusReq) \
    X(GetBattleBonusAnw)

KV_PACKAGE_CLASSES(KV_DEFINE_ANCHOR)

const std::vector<CommandClass>& battleBattleBonusMessageClasses()
{
    // Filled on the first call and shared by reference after that.
    static const std::vector<CommandClass> classes{KV_PACKAGE_CLASSES(KV_COMMAND_CLASS)};
    return classes;
}

void registerBattleBattleBonusMessages(CommandSet& commands) { commands.addCommandClasses(battleBattleBonusMessageClasses()); }

} // namespace kv::net::messages
