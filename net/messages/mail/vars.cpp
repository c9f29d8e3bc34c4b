#include "net/messages/mail/vars.h"

#include "net/CommandSet.h"

namespace kv::net::messages {

// Every class declared in the header, in declaration order.
#define KV_PACKAGE_CLASSES(X) \
    X(PlayerDynamicVarCheckNotify) \
    X(PlayerDynamicVarChangeNotify) \
    X(PlayerDynamicVarClearNotify) \
    X(SystemDynamicVarChangeNotify) \
    X(SystemDynamicVarClearNotify)

KV_PACKAGE_CLASSES(KV_DEFINE_ANCHOR)

const std::vector<CommandClass>& varsMessageClasses()
{
    static const std::vector<CommandClass> classes{KV_PACKAGE_CLASSES(KV_COMMAND_CLASS)};
    return classes;
}

void registerVarsMessages(CommandSet& commands) { commands.addCommandClasses(varsMessageClasses()); }

} // namespace kv::net::messages
