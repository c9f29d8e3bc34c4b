/*
 * Builds the class table of the playerBag package from one macro list; a class missing from it
 * stays out of registration.
 */
#include "net/messages/bag/playerBag.h"

#include "net/CommandSet.h"

namespace kv::net::messages {

// Every class declared in the header, in declaration order.
#define KV_PACKAGE_CLASSES(X) \
    X(PlayerBagItemCheckNotify) \
    X(PlayerBagCapacityCheckNotify) \
    X(PlayerBagItemMoveRequest) \
    X(PlayerBagSortRequest) \
    X(PlayerOpenBagRequest) \
    X(PlayerItemAddedNotify) \
    X(PlayerBagItemUseRequest) \
    X(PlayerBagItemUseAnswer) \
    X(PlayerSellItemRequest)

KV_PACKAGE_CLASSES(KV_DEFINE_ANCHOR)

const std::vector<CommandClass>& playerBagMessageClasses()
{
    // Initialised on first use, so no other static object needs to be constructed before it.
    static const std::vector<CommandClass> classes{KV_PACKAGE_CLASSES(KV_COMMAND_CLASS)};
    return classes;
}

void registerPlayerBagMessages(CommandSet& commands) { commands.addCommandClasses(playerBagMessageClasses()); }

} // namespace kv::net::messages
