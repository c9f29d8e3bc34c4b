#include "net/messages/login/login.h"

#include "net/CommandSet.h"

namespace kv::net::messages {

// Every class declared in the header, in declaration order.
#define KV_PACKAGE_CLASSES(X) \
    X(WelcomeNotify) \
    X(LoginRequest) \
    X(LoginAnswer) \
    X(ReLoginRequest) \
    X(ReLoginAnswer) \
    X(CreateAccountAnswer) \
    X(CreateRoleRequest) \
    X(CreateRoleAnswer)

KV_PACKAGE_CLASSES(KV_DEFINE_ANCHOR)

const std::vector<CommandClass>& loginMessageClasses()
{
    static const std::vector<CommandClass> classes{KV_PACKAGE_CLASSES(KV_COMMAND_CLASS)};
    return classes;
}

void registerLoginMessages(CommandSet& commands) { commands.addCommandClasses(loginMessageClasses()); }

} // namespace kv::net::messages
