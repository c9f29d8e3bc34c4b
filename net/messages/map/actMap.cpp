#include "net/messages/map/actMap.h"

#include "net/CommandSet.h"

namespace kv::net::messages {

// Every class declared in the header, in declaration order.
#define KV_PACKAGE_CLASSES(X) \
    X(ActMapInfoCheckNotify) \
    X(PassActMapRequest) \
    X(PassActMapAnswer) \
    X(ActMapPassCheckNotify) \
    X(ActLevelMapSelectRequest) \
    X(ActLevelMapPassNotify) \
    X(FetchLevelMapAwardRequest) \
    X(FetchLevleMapAwardNotify) \
    X(EliteActSelectRequest) \
    X(EliteActInfoCheckNotify) \
    X(ActMapFriendsNotify) \
    X(EliteActClearCdTimeRequest) \
    X(EveryDayPassActNumNotify)

KV_PACKAGE_CLASSES(KV_DEFINE_ANCHOR)

const std::vector<CommandClass>& actMapMessageClasses()
{
    static const std::vector<CommandClass> classes{KV_PACKAGE_CLASSES(KV_COMMAND_CLASS)};
    return classes;
}

void registerActMapMessages(CommandSet& commands) { commands.addCommandClasses(actMapMessageClasses()); }

} // namespace kv::net::messages
