#include "net/messages/social/playerMsg.h"

#include "net/CommandSet.h"

namespace kv::net::messages {

// Every class declared in the header, in declaration order.
#define KV_PACKAGE_CLASSES(X) \
    X(PlayerSendMsgRequest) \
    X(PlayerReceiveMsgNotify)

KV_PACKAGE_CLASSES(KV_DEFINE_ANCHOR)

const std::vector<CommandClass>& playerMsgMessageClasses()
{
    static const std::vector<CommandClass> classes{KV_PACKAGE_CLASSES(KV_COMMAND_CLASS)};
    return classes;
}

void registerPlayerMsgMessages(CommandSet& commands) { commands.addCommandClasses(playerMsgMessageClasses()); }

} // namespace kv::net::messages
