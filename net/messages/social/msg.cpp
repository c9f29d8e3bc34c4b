#include "net/messages/social/msg.h"

#include "net/CommandSet.h"

namespace kv::net::messages {

// Every class declared in the header, in declaration order.
#define KV_PACKAGE_CLASSES(X) \
    X(PlayerReceiveSysPromptNotify) \
    X(SystemDevelopMsgNotify)

KV_PACKAGE_CLASSES(KV_DEFINE_ANCHOR)

const std::vector<CommandClass>& msgMessageClasses()
{
    static const std::vector<CommandClass> classes{KV_PACKAGE_CLASSES(KV_COMMAND_CLASS)};
    return classes;
}

void registerMsgMessages(CommandSet& commands) { commands.addCommandClasses(msgMessageClasses()); }

} // namespace kv::net::messages
