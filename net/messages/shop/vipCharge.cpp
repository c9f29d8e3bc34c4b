#include "net/messages/shop/vipCharge.h"

#include "net/CommandSet.h"

namespace kv::net::messages {

// Every class declared in the header, in declaration order.
#define KV_PACKAGE_CLASSES(X) \
    X(PlayerVipChargeRequest)

KV_PACKAGE_CLASSES(KV_DEFINE_ANCHOR)

const std::vector<CommandClass>& vipChargeMessageClasses()
{
    static const std::vector<CommandClass> classes{KV_PACKAGE_CLASSES(KV_COMMAND_CLASS)};
    return classes;
}

void registerVipChargeMessages(CommandSet& commands) { commands.addCommandClasses(vipChargeMessageClasses()); }

} // namespace kv::net::messages
