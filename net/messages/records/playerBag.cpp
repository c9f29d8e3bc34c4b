/*
 * Supplies the KV_DEFINE_ANCHOR line that pairs with KV_ANCHOR inside BagItemInfo.
 */
#include "net/messages/records/playerBag.h"

namespace kv::net::messages {

KV_DEFINE_ANCHOR(BagItemInfo)

} // namespace kv::net::messages
