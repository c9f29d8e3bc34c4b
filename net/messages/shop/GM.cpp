#include "net/messages/shop/GM.h"

#include "net/CommandSet.h"

namespace kv::net::messages {

// Every class declared in the header, in declaration order.
#define KV_PACKAGE_CLASSES(X) \
    X(GM_CommandRequest) \
    X(GM_CommandAnswer)

KV_PACKAGE_CLASSES(KV_DEFINE_ANCHOR)

const std::vector<CommandClass>& GMMessageClasses()
{
    static const std::vector<CommandClass> classes{KV_PACKAGE_CLASSES(KV_COMMAND_CLASS)};
    return classes;
}

void registerGMMessages(CommandSet& commands) { commands.addCommandClasses(GMMessageClasses()); }

} // namespace kv::net::messages
