#include "net/messages/shop/coinToDiamond.h"

#include "net/CommandSet.h"

namespace kv::net::messages {

// Every class declared in the header, in declaration order.
#define KV_PACKAGE_CLASSES(X) \
    X(CoinToDiamondRequest) \
    X(CoinToGoldAnswer)

KV_PACKAGE_CLASSES(KV_DEFINE_ANCHOR)

const std::vector<CommandClass>& coinToDiamondMessageClasses()
{
    static const std::vector<CommandClass> classes{KV_PACKAGE_CLASSES(KV_COMMAND_CLASS)};
    return classes;
}

void registerCoinToDiamondMessages(CommandSet& commands) { commands.addCommandClasses(coinToDiamondMessageClasses()); }

} // namespace kv::net::messages
