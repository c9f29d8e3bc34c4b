/*
 * Supplies the KV_DEFINE_ANCHOR line that pairs with KV_ANCHOR inside WarMsg.
 */
#include "net/messages/records/arena.h"

namespace kv::net::messages {

KV_DEFINE_ANCHOR(WarMsg)

} // namespace kv::net::messages
