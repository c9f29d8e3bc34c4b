#include "net/CommandSet.h"
#include "net/messages/login/login.h"

namespace kv::net::messages {

GameClientLoginClasses gameClientLoginClasses()
{
    return {CommandClass::of<LoginAnswer>(), CommandClass::of<WelcomeNotify>(), CommandClass::of<ReLoginAnswer>(),
            CommandClass::of<CreateAccountAnswer>()};
}

} // namespace kv::net::messages
