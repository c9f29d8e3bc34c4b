#include "net/messages/mail/mail.h"

#include "net/CommandSet.h"

namespace kv::net::messages {

// Every class declared in the header, in declaration order.
#define KV_PACKAGE_CLASSES(X) \
    X(PlayerMailNotify) \
    X(PlayerMailViewRequest) \
    X(PlayerMailViewAnswer) \
    X(PlayerMailFetchRequest) \
    X(PlayerMailFetchAnswer) \
    X(PlayerMailRemoveRequest) \
    X(PlayerMailRemoveAnswer)

KV_PACKAGE_CLASSES(KV_DEFINE_ANCHOR)
KV_DEFINE_ANCHOR(MailInfo)

const std::vector<CommandClass>& mailMessageClasses()
{
    static const std::vector<CommandClass> classes{KV_PACKAGE_CLASSES(KV_COMMAND_CLASS)};
    return classes;
}

void registerMailMessages(CommandSet& commands) { commands.addCommandClasses(mailMessageClasses()); }

} // namespace kv::net::messages
