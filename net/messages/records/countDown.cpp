/*
 * Supplies the KV_DEFINE_ANCHOR line that pairs with KV_ANCHOR inside CDItemInfo.
 */
#include "net/messages/records/countDown.h"

namespace kv::net::messages {

KV_DEFINE_ANCHOR(CDItemInfo)

} // namespace kv::net::messages
