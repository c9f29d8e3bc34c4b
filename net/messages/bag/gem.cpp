#include "net/messages/bag/gem.h"

#include "net/CommandSet.h"

namespace kv::net::messages {

// Every class declared in the header, in declaration order.
#define KV_PACKAGE_CLASSES(X) \
    X(BuyGemRequest) \
    X(BuyGemAnswer)

KV_PACKAGE_CLASSES(KV_DEFINE_ANCHOR)

const std::vector<CommandClass>& gemMessageClasses()
{
    static const std::vector<CommandClass> classes{KV_PACKAGE_CLASSES(KV_COMMAND_CLASS)};
    return classes;
}

void registerGemMessages(CommandSet& commands) { commands.addCommandClasses(gemMessageClasses()); }

} // namespace kv::net::messages
