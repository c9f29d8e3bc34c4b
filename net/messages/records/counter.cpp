/*
 * Supplies the KV_DEFINE_ANCHOR line that pairs with KV_ANCHOR inside PeriodCounterItemInfo.
 */
#include "net/messages/records/counter.h"

namespace kv::net::messages {

KV_DEFINE_ANCHOR(PeriodCounterItemInfo)

} // namespace kv::net::messages
