#include "net/messages/mail/success.h"

#include "net/CommandSet.h"

namespace kv::net::messages {

// Every class declared in the header, in declaration order.
#define KV_PACKAGE_CLASSES(X) \
    X(PlayerFinishSuccessRequest) \
    X(PlayerFinishSuccessNotify) \
    X(PlayerSuccessInfoNotify)

KV_PACKAGE_CLASSES(KV_DEFINE_ANCHOR)

const std::vector<CommandClass>& successMessageClasses()
{
    static const std::vector<CommandClass> classes{KV_PACKAGE_CLASSES(KV_COMMAND_CLASS)};
    return classes;
}

void registerSuccessMessages(CommandSet& commands) { commands.addCommandClasses(successMessageClasses()); }

} // namespace kv::net::messages
