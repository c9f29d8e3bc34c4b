/*
 * Expands one class list twice, first into anchors and then into the table that registration hands
 * to the command set.
 */
#include "net/messages/shop/lottery.h"

#include "net/CommandSet.h"

namespace kv::net::messages {

// Every class declared in the header, in declaration order.
#define KV_PACKAGE_CLASSES(X) \
    X(ViewLotteryReq) \
    X(ViewLotteryAnwer) \
    X(GetLotteryReq) \
    X(GetLotteryAnwer) \
    X(PushLotteryNotify)

KV_PACKAGE_CLASSES(KV_DEFINE_ANCHOR)

const std::vector<CommandClass>& lotteryMessageClasses()
{
    // Built on the first call only; later calls return the same vector.
    static const std::vector<CommandClass> classes{KV_PACKAGE_CLASSES(KV_COMMAND_CLASS)};
    return classes;
}

void registerLotteryMessages(CommandSet& commands) { commands.addCommandClasses(lotteryMessageClasses()); }

} // namespace kv::net::messages
