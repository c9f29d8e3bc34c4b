#include "net/messages/mail/rank.h"

#include "net/CommandSet.h"

namespace kv::net::messages {

// Every class declared in the header, in declaration order.
#define KV_PACKAGE_CLASSES(X) \
    X(RankingListViewRequest) \
    X(RankingListViewAnswer) \
    X(SelfRankInfoNotify)

KV_PACKAGE_CLASSES(KV_DEFINE_ANCHOR)

const std::vector<CommandClass>& rankMessageClasses()
{
    static const std::vector<CommandClass> classes{KV_PACKAGE_CLASSES(KV_COMMAND_CLASS)};
    return classes;
}

void registerRankMessages(CommandSet& commands) { commands.addCommandClasses(rankMessageClasses()); }

} // namespace kv::net::messages
