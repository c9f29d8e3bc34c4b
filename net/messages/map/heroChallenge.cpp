#include "net/messages/map/heroChallenge.h"

#include "net/CommandSet.h"

namespace kv::net::messages {

// Every class declared in the header, in declaration order.
#define KV_PACKAGE_CLASSES(X) \
    X(HeroChallengeRequest) \
    X(HeroChallengeNotify) \
    X(HeroBuyFailTimesRequest) \
    X(HeroGetAwardRequest) \
    X(HeroGetAwardNotify) \
    X(HeroClearPeopleNotify)

KV_PACKAGE_CLASSES(KV_DEFINE_ANCHOR)

const std::vector<CommandClass>& heroChallengeMessageClasses()
{
    static const std::vector<CommandClass> classes{KV_PACKAGE_CLASSES(KV_COMMAND_CLASS)};
    return classes;
}

void registerHeroChallengeMessages(CommandSet& commands) { commands.addCommandClasses(heroChallengeMessageClasses()); }

} // namespace kv::net::messages
