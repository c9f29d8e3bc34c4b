/*
 * Supplies the KV_DEFINE_ANCHOR line that pairs with KV_ANCHOR inside DynamicVars.
 */
#include "net/messages/records/dynamicVars.h"

namespace kv::net::messages {

KV_DEFINE_ANCHOR(DynamicVars)

} // namespace kv::net::messages
