#include "net/messages/bag/assemble.h"

#include "net/CommandSet.h"

namespace kv::net::messages {

// Every class declared in the header, in declaration order.
#define KV_PACKAGE_CLASSES(X) \
    X(AssembleItemRequest) \
    X(AssembleItemAnswer)

KV_PACKAGE_CLASSES(KV_DEFINE_ANCHOR)

const std::vector<CommandClass>& assembleMessageClasses()
{
    static const std::vector<CommandClass> classes{KV_PACKAGE_CLASSES(KV_COMMAND_CLASS)};
    return classes;
}

void registerAssembleMessages(CommandSet& commands) { commands.addCommandClasses(assembleMessageClasses()); }

} // namespace kv::net::messages
