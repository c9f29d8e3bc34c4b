/*
 * Builds the class table of the items package from one macro list; the list decides what gets
 * registered.
 */
#include "net/messages/bag/items.h"

#include "net/CommandSet.h"

namespace kv::net::messages {

// Every class declared in the header, in declaration order.
#define KV_PACKAGE_CLASSES(X) \
    X(ItemInfoCheckNotify) \
    X(ItemUpgradeAnswer) \
    X(ItemUpgradeRankRequest) \
    X(ItemUpgradeRankAnswer)

KV_PACKAGE_CLASSES(KV_DEFINE_ANCHOR)

const std::vector<CommandClass>& itemsMessageClasses()
{
    // Filled once, on the first call, in list order; later calls cost no rebuild.
    static const std::vector<CommandClass> classes{KV_PACKAGE_CLASSES(KV_COMMAND_CLASS)};
    return classes;
}

void registerItemsMessages(CommandSet& commands) { commands.addCommandClasses(itemsMessageClasses()); }

} // namespace kv::net::messages
