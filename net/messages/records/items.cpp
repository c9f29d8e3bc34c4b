/*
 * Supplies the KV_DEFINE_ANCHOR line that pairs with KV_ANCHOR inside GameItemInfo.
 */
#include "net/messages/records/items.h"

namespace kv::net::messages {

KV_DEFINE_ANCHOR(GameItemInfo)

} // namespace kv::net::messages
