#include "net/messages/map/expedition.h"

#include "net/CommandSet.h"

namespace kv::net::messages {

// Every class declared in the header, in declaration order.
#define KV_PACKAGE_CLASSES(X) \
    X(ExpeditionChallengeRequest) \
    X(ExpeditionChallengeAnswer) \
    X(ExpeditionCheckNotify) \
    X(ExpeditionGetAwardRequest) \
    X(ExpeditionGetAwardAnswer) \
    X(ExpeditionResetRequest) \
    X(ExpeditionResetAnswer) \
    X(TargetPlayerInfoCheckNotify)

KV_PACKAGE_CLASSES(KV_DEFINE_ANCHOR)

const std::vector<CommandClass>& expeditionMessageClasses()
{
    static const std::vector<CommandClass> classes{KV_PACKAGE_CLASSES(KV_COMMAND_CLASS)};
    return classes;
}

void registerExpeditionMessages(CommandSet& commands) { commands.addCommandClasses(expeditionMessageClasses()); }

} // namespace kv::net::messages
