/*
 * Supplies the KV_DEFINE_ANCHOR line that pairs with KV_ANCHOR inside MercCopyRecord.
 */
#include "net/messages/records/mercenaryCopy.h"

namespace kv::net::messages {

KV_DEFINE_ANCHOR(MercCopyRecord)

} // namespace kv::net::messages
