#include "net/messages/shop/loginBonus.h"

#include "net/CommandSet.h"

namespace kv::net::messages {

// Every class declared in the header, in declaration order.
#define KV_PACKAGE_CLASSES(X) \
    X(LoginBonusGetNotify) \
    X(LoginBonusGetRequest)

KV_PACKAGE_CLASSES(KV_DEFINE_ANCHOR)

const std::vector<CommandClass>& loginBonusMessageClasses()
{
    static const std::vector<CommandClass> classes{KV_PACKAGE_CLASSES(KV_COMMAND_CLASS)};
    return classes;
}

void registerLoginBonusMessages(CommandSet& commands) { commands.addCommandClasses(loginBonusMessageClasses()); }

} // namespace kv::net::messages
