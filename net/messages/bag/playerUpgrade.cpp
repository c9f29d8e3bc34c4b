/*
 * Expands one macro list of message classes twice, into anchors and into a class table, and passes
 * that table to a CommandSet.
 */
#include "net/messages/bag/playerUpgrade.h"

#include "net/CommandSet.h"

namespace kv::net::messages {

// Every class declared in the header, in declaration order.
#define KV_PACKAGE_CLASSES(X) \
    X(PlayerEquipUpgradeRequest) \
    X(PlayerSkillUpgradeRequest)

KV_PACKAGE_CLASSES(KV_DEFINE_ANCHOR)

const std::vector<CommandClass>& playerUpgradeMessageClasses()
{
    // Built once, on the first call.
    static const std::vector<CommandClass> classes{KV_PACKAGE_CLASSES(KV_COMMAND_CLASS)};
    return classes;
}

void registerPlayerUpgradeMessages(CommandSet& commands) { commands.addCommandClasses(playerUpgradeMessageClasses()); }

} // namespace kv::net::messages
