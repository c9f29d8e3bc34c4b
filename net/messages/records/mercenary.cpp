/*
 * Supplies the KV_DEFINE_ANCHOR line that pairs with KV_ANCHOR inside MercenaryInfo.
 */
#include "net/messages/records/mercenary.h"

namespace kv::net::messages {

KV_DEFINE_ANCHOR(MercenaryInfo)

} // namespace kv::net::messages
