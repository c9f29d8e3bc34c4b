#include "net/messages/shop/misc.h"

#include "net/CommandSet.h"

namespace kv::net::messages {

// Every class declared in the header, in declaration order.
#define KV_PACKAGE_CLASSES(X) \
    X(UseGiftCdkeyRequest) \
    X(UseGiftCdkeyAnswer)

KV_PACKAGE_CLASSES(KV_DEFINE_ANCHOR)

const std::vector<CommandClass>& miscMessageClasses()
{
    static const std::vector<CommandClass> classes{KV_PACKAGE_CLASSES(KV_COMMAND_CLASS)};
    return classes;
}

void registerMiscMessages(CommandSet& commands) { commands.addCommandClasses(miscMessageClasses()); }

} // namespace kv::net::messages
