#include "net/messages/shop/shop.h"

#include "net/CommandSet.h"

namespace kv::net::messages {

// Every class declared in the header, in declaration order.
#define KV_PACKAGE_CLASSES(X) \
    X(StoreBuyItemRequest) \
    X(ShopItemsCheckNotify) \
    X(ShopRefreshRequest)

KV_PACKAGE_CLASSES(KV_DEFINE_ANCHOR)

const std::vector<CommandClass>& shopMessageClasses()
{
    static const std::vector<CommandClass> classes{KV_PACKAGE_CLASSES(KV_COMMAND_CLASS)};
    return classes;
}

void registerShopMessages(CommandSet& commands) { commands.addCommandClasses(shopMessageClasses()); }

} // namespace kv::net::messages
