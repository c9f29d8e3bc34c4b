/*
 * Turns one list of the soul message classes into anchors and into the table given to the command
 * set.
 */
#include "net/messages/shop/soul.h"

#include "net/CommandSet.h"

namespace kv::net::messages {

// Every class declared in the header, in declaration order.
#define KV_PACKAGE_CLASSES(X) \
    X(SoulCheckNotify) \
    X(SoulStarUpRequest) \
    X(SoulStarUpAnswer) \
    X(SoulLevelUpNotify) \
    X(SoulEquipCheckNotify) \
    X(SoulEquipGetRequest) \
    X(SoulEquipGetAnswer) \
    X(SoulEquipUseRequest) \
    X(SoulEquipFragmentAddedNotify)

KV_PACKAGE_CLASSES(KV_DEFINE_ANCHOR)

const std::vector<CommandClass>& soulMessageClasses()
{
    // The static makes the returned reference outlast the call, and the vector is filled once, on
    // first use.
    static const std::vector<CommandClass> classes{KV_PACKAGE_CLASSES(KV_COMMAND_CLASS)};
    return classes;
}

void registerSoulMessages(CommandSet& commands) { commands.addCommandClasses(soulMessageClasses()); }

} // namespace kv::net::messages
